/*
 * Runs a state machine through whole frames and checks how a requested change switches state
 * objects on and off, sets their entered and left flags and fires the enter reactions. A request
 * only records a target on the machine; during the next frame the UI group leaves the old state,
 * enters the new one, runs the reactions and finally resets the flags. The reactions write to the
 * clock, the cursor, the input manager and an audio mixer, so the tests read those to see whether
 * a reaction ran. Further tests cover clicks as the source of a request and requests that cannot
 * be met.
 */
#include <gtest/gtest.h>

#include <memory>

#include "animation_sound/animation_sound_components.h"
#include "animation_sound/animation_sound_systems.h"
#include "animation_sound/sound/enter_state_audio_mixer_snapshot.h"
#include "engine/audio/audio_mixer.h"
#include "engine/loop/clock.h"
#include "engine/platform/cursor.h"
#include "engine/platform/log.h"
#include "framework/system/system_group.h"
#include "framework/ui_states/enter_state_settings.h"
#include "framework/ui_states/object_fsm.h"
#include "input/intents/button_click_state.h"
#include "input/schemes/change_state_on_click.h"
#include "input/schemes/enter_state_input_enabled.h"
#include "tests/input/input_test_fixture.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;

// The sound library comes on top of the input test's types because the audio snapshot reaction and
// its system are registered there.
std::vector<LibraryTypes> UIStatesTestTypes() {
  std::vector<LibraryTypes> types = InputTestTypes();
  types.push_back({&RegisterAnimationSoundSystems, &RegisterAnimationSoundComponents});
  return types;
}

// A machine in state A (on), with a state B (off) that carries every enter reaction.
class UIStatesTest : public InputTest {
 protected:
  UIStatesTest() : InputTest(UIStatesTestTypes()) {}
  void SetUp() override {
    InputTest::SetUp();
    machineObject = &Make("Machine");
    machine = &machineObject->AddComponent<ObjectFSM>();
    a = &State("A", true);
    b = &State("B", false);
    // Current and target start out equal, so no change is pending until a test asks for one.
    machine->currentState = machine->targetState = a;
    b->AddComponent<EnterState_TimeScale>().timeScale = 0.25f;
    b->AddComponent<EnterState_InputEnabled>().inputEnabled = false;
    b->AddComponent<EnterState_MouseVisible>().mouseVisible = false;
    mixer = std::make_shared<engine::AudioMixer>();
    // The group and the snapshot are raw pointers into the mixer, which the fixture's shared
    // pointer keeps alive for the whole test.
    group = &mixer->AddGroup("Music", nullptr, 1);
    engine::AudioMixerSnapshot& quiet = mixer->AddSnapshot("Quiet");
    quiet.levels.push_back({group, 0.5f});
    auto& audio = b->AddComponent<EnterState_AudioMixerSnapshot>();
    audio.snapshot = {mixer, &quiet};
    // With no transition time, the group's volume is expected to go from 1 to 0.5 within the
    // single frame the tests run.
    audio.transitionTime = 0;
    engine::Clock::SetTimeScale(1);
    engine::Cursor::SetVisible(true);
  }
  // Time scale and cursor visibility are global and outlive the fixture, so a test that entered B
  // would otherwise pass 0.25 and a hidden cursor on to the next one.
  void TearDown() override {
    engine::Clock::SetTimeScale(1);
    engine::Cursor::SetVisible(true);
    InputTest::TearDown();
  }

  // Makes a state object for the fixture's machine. Without withFsmState the object has no entered
  // and left flags and no link back to the machine, so it can be reached only by setting the
  // machine's targetState directly.
  GameObject& State(const std::string& name, bool active, bool withFsmState = true) {
    GameObject& o = Make(name);
    if (withFsmState) o.AddComponent<ObjectFSMState>().fsmObject = machineObject;
    o.SetActive(active);
    return o;
  }
  static ObjectFSMState& Flags(GameObject& o) { return *o.GetComponent<ObjectFSMState>(); }

  GameObject* machineObject = nullptr;
  ObjectFSM* machine = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  std::shared_ptr<engine::AudioMixer> mixer;
  engine::AudioMixerGroup* group = nullptr;
};

TEST_F(UIStatesTest, ReactionSystemsStandInFrameOrder) {
  // The cast to a reference throws if the system found under this name is not a group.
  const auto& ui = dynamic_cast<SystemGroup&>(pool().GetOrCreateSystem("UISystemsGroup"));
  const struct {
    int position;
    bool (*is)(SystemBase*);
  } cases[] = {
      {17, [](SystemBase* s) { return dynamic_cast<ChangeStateOnClick::Sys*>(s) != nullptr; }},
      {20, [](SystemBase* s) { return dynamic_cast<ObjectFSM::LeaveStateSys*>(s) != nullptr; }},
      {21, [](SystemBase* s) { return dynamic_cast<ObjectFSM::EnterStateSys*>(s) != nullptr; }},
      {22, [](SystemBase* s) { return dynamic_cast<EnterState_TimeScale::Sys*>(s) != nullptr; }},
      {23, [](SystemBase* s) { return dynamic_cast<EnterState_InputEnabled::Sys*>(s) != nullptr; }},
      {24, [](SystemBase* s) { return dynamic_cast<EnterState_MouseVisible::Sys*>(s) != nullptr; }},
      {25, [](SystemBase* s) { return dynamic_cast<EnterState_AudioMixerSnapshot::Sys*>(s) != nullptr; }},
      {28, [](SystemBase* s) { return dynamic_cast<ObjectFSMState::ResetStateSys*>(s) != nullptr; }},
  };
  // The positions carry the behaviour tested below: a click at 17 sets the target before the
  // machine leaves at 20 and enters at 21, the reactions at 22 to 25 then see the entered flag,
  // and 28 clears it.
  for (const auto& c : cases) {
    const SystemGroup::Entry* entry = ui.EntryAt(c.position);
    ASSERT_NE(entry, nullptr) << c.position;
    EXPECT_TRUE(c.is(entry->system)) << c.position;
  }
}

TEST_F(UIStatesTest, ChangeSeenInOneFrameAppliesEveryReactionOnce) {
  engine::LogCapture log;
  ObjectFSMUtils::ChangeToState(*b);
  RunFrames(1);
  EXPECT_EQ(machine->currentState.get(), b);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_TRUE(Flags(*a).left) << "left stays on the switched-off state";
  EXPECT_FALSE(Flags(*b).entered) << "entered is cleared at the end of the group";
  EXPECT_FLOAT_EQ(engine::Clock::timeScale(), 0.25f);
  EXPECT_FALSE(manager->enableInput);
  EXPECT_FALSE(engine::Cursor::visible());
  EXPECT_FLOAT_EQ(group->volume, 0.5f);

  // Later frames leave the settings alone; requesting the current state again changes nothing.
  engine::Clock::SetTimeScale(1);
  // Time scale and input are put back to values that differ from what B sets, so a reaction that
  // ran a second time would show.
  manager->enableInput = true;
  ObjectFSMUtils::ChangeToState(*b);
  RunFrames(2);
  EXPECT_FLOAT_EQ(engine::Clock::timeScale(), 1);
  EXPECT_TRUE(manager->enableInput);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(a->activeSelf());

  // Back to A: B is flagged left and switched off, A's stale flag is cleared while it is on.
  ObjectFSMUtils::ChangeToState(*a);
  RunFrames(1);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(Flags(*a).left);
  EXPECT_TRUE(Flags(*b).left);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(UIStatesTest, AuthoredTargetIsEnteredInTheFirstFrameAndTheLastRequestCounts) {
  // The machine starts with no current state and A switched off, as in a scene that authors only a
  // target.
  machine->currentState = nullptr;
  a->SetActive(false);
  machine->targetState = a;
  ObjectFSMUtils::ChangeToState(*b);  // the second request before the change wins
  RunFrames(1);
  EXPECT_EQ(machine->currentState.get(), b);
  EXPECT_FALSE(a->activeSelf());
  // A was replaced as the target before any frame ran, so it was never entered and must not be
  // flagged as left.
  EXPECT_FALSE(Flags(*a).left);
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(UIStatesTest, StateWithoutFsmStateAndNoneAreEnteredAndLeftWithoutFlags) {
  GameObject& plain = State("Plain", false, false);
  machine->targetState = &plain;
  RunFrames(1);
  EXPECT_TRUE(plain.activeSelf());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(Flags(*a).left);
  // A null target is a change like any other: the old state is switched off and the machine ends
  // up with no state.
  machine->targetState = nullptr;
  RunFrames(1);
  EXPECT_FALSE(plain.activeSelf());
  EXPECT_EQ(machine->currentState.get(), nullptr);
  EXPECT_FLOAT_EQ(engine::Clock::timeScale(), 1);
}

TEST_F(UIStatesTest, InputReactionWithoutInputManagerDoesNothing) {
  engine::LogCapture log;
  // With its object switched off, the manager is not available to the input reaction. Its flag
  // must stay true, while the time scale reaction of the same state still applies.
  managerObject->SetActive(false);
  ObjectFSMUtils::ChangeToState(*b);
  RunFrames(1);
  EXPECT_TRUE(manager->enableInput);
  EXPECT_FLOAT_EQ(engine::Clock::timeScale(), 0.25f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(UIStatesTest, ChangeToStateFailsWithoutFsmStateOrMachine) {
  GameObject& plain = State("Plain", false, false);
  // The inner handler checks the exact text and then rethrows, so that the outer macro still sees
  // the exception and its type.
  EXPECT_THROW(
      try { ObjectFSMUtils::ChangeToState(plain); } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Object 'Plain' has no ObjectFSMState to change to");
        throw;
      },
      std::runtime_error);
  GameObject& orphan = Make("Orphan");
  // The state names A as its machine, but A carries no ObjectFSM.
  orphan.AddComponent<ObjectFSMState>().fsmObject = a;
  EXPECT_THROW(ObjectFSMUtils::ChangeToState(orphan), std::runtime_error);
  // Neither failed request may have touched the real machine's target.
  EXPECT_EQ(machine->targetState.get(), a);
}

TEST_F(UIStatesTest, ClickAndChangeHappenInTheSameFrame) {
  GameObject& button = Make("Button");
  auto& click = button.AddComponent<ButtonClickState>();
  button.AddComponent<ChangeStateOnClick>().targetState = b;
  // A frame without a click comes first, to show that the component alone changes nothing.
  RunFrames(1);
  EXPECT_TRUE(a->activeSelf());
  click.clicked = true;  // as a toolkit callback before the group would
  RunFrames(1);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(click.clicked) << "cleared at UpdateSystems 425";
}

TEST_F(UIStatesTest, ClickOnStateOfNoMachineIsLoggedAndTheFrameGoesOn) {
  engine::LogCapture log;
  GameObject& button = Make("Button");
  button.AddComponent<ButtonClickState>().clicked = true;
  button.AddComponent<ChangeStateOnClick>().targetState = &State("Plain", false, false);
  // The request for B is made before the frame. The failing click at position 17 must neither
  // overwrite that target nor keep the later systems at 20 and 21 from carrying out the change.
  ObjectFSMUtils::ChangeToState(*b);
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Object 'Plain' has no ObjectFSMState to change to"));
  EXPECT_TRUE(b->activeSelf());
}

}  // namespace
}  // namespace kestrune::testing

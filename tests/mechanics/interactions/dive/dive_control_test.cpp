/*
 * Checks how a finger steers one diver out of a group, and how a climb is turned into progress.
 * The steering tests place the finger with Point, run the systems once with Frame, and read the
 * result back through Pull, Push and Kinematic. The selector picks the group's first child and
 * switches its control on or off, while the reactive systems registered in SetUp stay in place
 * until TearDown. The progress test skips Frame and runs its own two systems on a diver it moves
 * by hand.
 */
#include "mechanics/interactions/dive/dive_control.h"

#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/frame_tick/physics_time.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"
#include "mechanics/interactions/dive/dive_character.h"
#include "mechanics/interactions/dive/dive_progress_to_float.h"
#include "mechanics/interactions/holes/simple_hole_character.h"
#include "physics/forces/force_buffer_multiply.h"
#include "scenes/values/float_value.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using HoleState = SimpleHoleObjectState::State;

// A group of two divers with everything steering reads, a selector on the group, and one input
// handle the test points and presses by hand.
class DiveControlTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PhysicsTime::dt = 0.02f;
    group = &Make("Divers");
    first = &MakeDiver("First");
    second = &MakeDiver("Second");
    selector = &Make("Control").AddComponent<DiveControlledCharacterSelector>();
    selector->targetGroupObject = group;
    auto& input = Make("Input").AddComponent<InputManager>();
    finger = &Make("Finger");
    pressed = &finger->AddComponent<InputHandlePressedState>();
    position = &finger->AddComponent<InputHandlePositionState>();
    input.inputHandleIds.push_back(0);
    input.inputHandles[0] = finger;
    // Frame calls none of these three systems, so they have to be registered to take part when a
    // component is switched on or off.
    for (SystemBase* reactive : reactives) reactive->Register();
  }
  void TearDown() override {
    // The systems are members of the fixture and die with it, so they are unregistered first,
    // while the engine and its objects are still up.
    for (SystemBase* reactive : reactives) reactive->Unregister();
    EngineFixture::TearDown();
  }

  // Creates a diver as a child of the group, so the order of the calls decides which one is the
  // first child. The hole selector, the precise hole state and the control start disabled; a test
  // that finds one enabled knows that steering did it.
  engine::GameObject& MakeDiver(const char* name) {
    engine::GameObject& d = engine::GameObject::Create(name, *group);
    d.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
    d.AddComponent<DiveCharacterMovementTarget>();
    d.AddComponent<DiveCharacterAnimationState>();
    d.AddComponent<DiveCharacterSlowdownForce>();
    d.AddComponent<SimpleHoleSelector>().SetEnabled(false);
    d.AddComponent<SimpleHoleReference>();
    d.AddComponent<SimpleHoleObjectState>();
    d.AddComponent<SimpleHoleObjectStatePrecise>().SetEnabled(false);
    d.AddComponent<PerObjectForceMultiplier>();
    d.AddComponent<DiveControlledCharacter>().SetEnabled(false);
    return d;
  }

  // Takes effect at the next Frame. Lifting the finger still sets a position, so a test can lift
  // it far from the diver.
  void Point(glm::vec2 at, bool down) {
    position->position = glm::vec3(at, 0);
    pressed->isPointerPressed = down;
  }
  // The selector goes first, so the line physics of the same frame can already tell the steered
  // diver from the others. Neither a physics step nor the movement target's own system runs here,
  // so a diver stays at the origin and the finger's distance is simply the length of its position.
  void Frame() {
    DiveControlledCharacterSelector::UpdateSys().OnUpdate();
    DiveControlledLinePhysics::Sys().OnUpdate();
    DiveControlledCharacter::Sys().OnUpdate();
  }
  // Pull and Push read flags with the same name on two components: the movement target for the
  // pull, the animation state for the strokes. Keeping them apart lets a test expect one without
  // the other.
  static DiveCharacterMovementTarget& Pull(engine::GameObject& d) { return *d.GetComponent<DiveCharacterMovementTarget>(); }
  static bool Push(engine::GameObject& d) { return d.GetComponent<DiveCharacterAnimationState>()->targetActive; }
  static bool Kinematic(engine::GameObject& d) {
    return d.GetComponent<engine::Rigidbody2D>()->bodyType == engine::RigidbodyType2D::Kinematic;
  }

  DiveControlledCharacter::ReactiveEnableSys enableSys;
  DiveControlledCharacter::ReactiveDisableSys disableSys;
  DiveControlledCharacterSelector::ReactiveSys selectorSys;
  // SetUp and TearDown both walk this array, so a reactive system added to it is registered and
  // unregistered together with the rest.
  SystemBase* reactives[3] = {&enableSys, &disableSys, &selectorSys};
  engine::GameObject* group = nullptr;
  engine::GameObject* first = nullptr;
  engine::GameObject* second = nullptr;
  engine::GameObject* finger = nullptr;
  DiveControlledCharacterSelector* selector = nullptr;
  InputHandlePressedState* pressed = nullptr;
  InputHandlePositionState* position = nullptr;
};

// The first child is steered from its second frame: beyond minDist the finger pulls a kinematic
// body and asks for push strokes; at exactly minDist, or lifted, the body coasts.
TEST_F(DiveControlTest, SteeredDiverFollowsTheFinger) {
  auto& line = Make("Line").AddComponent<DiveControlledLinePhysics>();
  line.targetGroupObject = group;
  Point({3, 0}, true);
  Frame();
  EXPECT_EQ(selector->diveCharacter.get(), first);
  EXPECT_TRUE(first->GetComponent<DiveControlledCharacter>()->enabled());
  EXPECT_TRUE(first->GetComponent<SimpleHoleSelector>()->enabled()) << "steering switches the hole tests on";
  EXPECT_FALSE(Pull(*first).targetActive) << "the first frame changes nothing";
  EXPECT_EQ(first->GetComponent<engine::Rigidbody2D>()->linearDrag, 0);
  // The drag tells the two divers apart after a single frame: the steered one stays at 0 while the
  // other gets 3.
  EXPECT_EQ(second->GetComponent<engine::Rigidbody2D>()->linearDrag, 3);
  EXPECT_EQ(second->GetComponent<PerObjectForceMultiplier>()->multiplier, 1);
  EXPECT_EQ(first->GetComponent<PerObjectForceMultiplier>()->multiplier, 0);
  struct Row {
    glm::vec2 finger;
    // With the diver at the origin the distances are 3, 1.8, 1.81 and 3, and minDist is 1.8, so
    // only a greater distance steers. The rows share one diver: the second must undo what the
    // first switched on, and the last what the third did.
    bool down, steering;
  } rows[] = {{{3, 0}, true, true}, {{1.8f, 0}, true, false}, {{1.81f, 0}, true, true}, {{3, 0}, false, false}};
  for (const Row& row : rows) {
    Point(row.finger, row.down);
    Frame();
    EXPECT_EQ(Pull(*first).targetActive, row.steering) << row.finger.x;
    EXPECT_EQ(Push(*first), row.steering) << row.finger.x;
    EXPECT_EQ(Kinematic(*first), row.steering) << row.finger.x;
    // The target position is compared only while steering; a coasting diver may keep an old one.
    if (row.steering) EXPECT_EQ(Pull(*first).targetPos, row.finger);
  }
  EXPECT_FALSE(Pull(*second).targetActive);
}

// Over a hole the diver keeps its pull but makes no strokes; in it, no pull; a diver that coasted
// out of its hole's reach while inside is pulled again.
TEST_F(DiveControlTest, HoleStatesShapeThePullAndTheStrokes) {
  engine::GameObject& hole = Make("Hole");
  Point({3, 0}, true);
  // Uses up the frame in which control is only switched on, so each row below is a steered frame.
  Frame();
  auto& state = *first->GetComponent<SimpleHoleObjectState>();
  auto& reference = *first->GetComponent<SimpleHoleReference>();
  reference.holeObject = &hole;
  // State and hole are set by hand, and Frame runs none of the hole systems. The third and last
  // rows have the same state, Inside, and differ only in the hole reference: without a hole, pull
  // and strokes both come back.
  struct Row {
    HoleState state;
    bool hasHole, pull, push;
  } rows[] = {{HoleState::ReadyForInside, true, true, false}, {HoleState::Outside, true, true, true},
              {HoleState::Inside, true, false, false},        {HoleState::InsideCompletely, true, false, false},
              {HoleState::Inside, false, true, true}};
  for (const Row& row : rows) {
    state.state = row.state;
    reference.holeObject = row.hasHole ? &hole : nullptr;
    Frame();
    EXPECT_EQ(Pull(*first).targetActive, row.pull) << static_cast<int>(row.state) << row.hasHole;
    EXPECT_EQ(Push(*first), row.push) << static_cast<int>(row.state) << row.hasHole;
  }
}

// When the first child changes, the old diver's control is off (its wishes cleared, its body
// dynamic) and the new one's on; an empty group steers nobody.
TEST_F(DiveControlTest, SelectionFollowsTheFirstChild) {
  Point({3, 0}, true);
  Frame();
  Frame();
  // The second frame has made the body kinematic. Without this check, the later expectation that
  // it is dynamic could pass without anything having been reset.
  ASSERT_TRUE(Kinematic(*first));
  // Leaving the group makes the second diver the first child, but the object lives on, so its
  // cleared state can still be read.
  first->SetParent(nullptr);
  Frame();
  EXPECT_EQ(selector->diveCharacter.get(), second);
  EXPECT_FALSE(first->GetComponent<DiveControlledCharacter>()->enabled());
  EXPECT_FALSE(Pull(*first).targetActive);
  EXPECT_FALSE(Kinematic(*first));
  second->SetParent(nullptr);
  Frame();
  // The selector must let go of its last diver, not keep it once the group is empty.
  EXPECT_FALSE(selector->diveCharacter);
  EXPECT_FALSE(second->GetComponent<DiveControlledCharacter>()->enabled());
}

// Progress counts only climbing, over `distance`, and stops at 1.
TEST_F(DiveControlTest, ProgressRisesWithTheClimbOnly) {
  engine::GameObject& meter = Make("Progress");
  auto& progress = meter.AddComponent<DiveProgress>();
  progress.characterReferenceObject = first;
  progress.distance = 10;
  auto& value = meter.AddComponent<FloatValue>();
  meter.AddComponent<DiveProgressToFloat>().progressObject = &meter;
  // With distance 10, sinking to -5 adds nothing and takes nothing away. Rising to -1 is a climb
  // of 4, giving 0.4; rising to 4 adds 5 more, giving 0.9; the 16 up to 20 would pass 1 and is cut
  // there. The repeated -5 shows that standing still does not count as moving up.
  struct Row {
    float y, progress;
    bool up;
  } rows[] = {{0, 0, false}, {-5, 0, false}, {-5, 0, false}, {-1, 0.4f, true}, {4, 0.9f, true}, {20, 1, true}};
  for (const Row& row : rows) {
    first->transform().SetPosition({0, row.y, 0});
    DiveProgress::Sys().OnUpdate();
    // Runs after DiveProgress, so the float holds this step's progress; the other way round it
    // would lag one row behind.
    DiveProgressToFloat::Sys().OnUpdate();
    EXPECT_NEAR(progress.progress, row.progress, 1e-5f) << row.y;
    EXPECT_EQ(value.value, progress.progress);
    EXPECT_EQ(progress.isMovingUp, row.up) << row.y;
  }
}

}  // namespace
}  // namespace kestrune

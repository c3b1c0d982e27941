#include "logic/conditions/condition_consumers.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/log.h"
#include "logic/conditions/bool_filters.h"
#include "logic/conditions/conditions_systems.h"
#include "physics/bodies/physics_body_1d.h"
#include "scenes/values/action_state.h"
#include "scenes/values/bool_value.h"
#include "scenes/values/float_value.h"
#include "scenes/values/scene_finished_state.h"
#include "tests/animation_sound/sound/sound_fixture.h"
#include "tests/logic/conditions/conditions_fixture.h"

namespace kestrune::testing {
namespace {

class ConditionConsumersTest : public ConditionsFixture {
 protected:
  // A bool object whose value each frame is what the test sets in the returned default.
  DefaultBoolValue& Source(engine::GameObject& object) { return object.AddComponent<DefaultBoolValue>(); }
};

// The switching consumers follow bool XOR invertActivation, reading their own bool or the one a
// BoolValueReference names.
TEST_F(ConditionConsumersTest, SwitchesFollowTheBoolAndItsInversion) {
  struct Row {
    bool invert;
    bool referenced;
  };
  const Row rows[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  engine::GameObject& shared = BoolObject("Shared");
  DefaultBoolValue& sharedBool = Source(shared);
  struct Built {
    DefaultBoolValue* own;
    engine::GameObject* activeTarget;
    FloatValue* enabledTarget;
    PhysicsBody1D* body;
  };
  std::vector<Built> built;
  for (const Row& row : rows) {
    engine::GameObject& node = BoolObject("Node");
    DefaultBoolValue& own = Source(node);
    if (row.referenced) node.AddComponent<BoolValueReference>().boolValueObject = &shared;
    engine::GameObject& target = Make("Target");
    auto& active = node.AddComponent<GameplayConditionToObjectActiveState>();
    active.invertActivation = row.invert;
    active.targetObject = &target;
    FloatValue& component = Make("Component").AddComponent<FloatValue>();
    auto& enabled = node.AddComponent<GameplayConditionToComponentEnabledState>();
    enabled.invertActivation = row.invert;
    enabled.targetObject = &component;
    PhysicsBody1D& body = Make("Body").AddComponent<PhysicsBody1D>();
    auto& fixed = node.AddComponent<GameplayConditionToPhysicsBody1DFixed>();
    fixed.invertActivation = row.invert;
    fixed.targetObject = &body.gameObject();
    built.push_back({&own, &target, &component, &body});
  }
  for (const bool value : {true, false, true}) {
    sharedBool.isTrue = value;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      built[i].own->isTrue = rows[i].referenced ? !value : value;  // a referenced row must not read its own
      built[i].body->isFixed = !built[i].body->isFixed;             // written every frame, whatever it was
    }
    Frame();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      const bool x = value != rows[i].invert;
      SCOPED_TRACE("row " + std::to_string(i) + " bool " + std::to_string(value));
      EXPECT_EQ(built[i].activeTarget->activeSelf(), x);
      EXPECT_EQ(built[i].enabledTarget->enabled(), x);
      EXPECT_EQ(built[i].body->isFixed, x);
    }
  }
}

// A bool true for one frame still finishes the scene; an unset source does nothing.
TEST_F(ConditionConsumersTest, SceneFinishedStaysRequested) {
  engine::GameObject& condition = BoolObject("Condition");
  DefaultBoolValue& value = Source(condition);
  engine::GameObject& scene = Make("Scene");
  SceneFinishedState& finished = scene.AddComponent<SceneFinishedState>();
  scene.AddComponent<GameplayConditionToSceneFinished>().source = &condition;
  engine::GameObject& other = Make("OtherScene");
  SceneFinishedState& untouched = other.AddComponent<SceneFinishedState>();
  other.AddComponent<GameplayConditionToSceneFinished>();
  engine::LogCapture log;
  Frame();
  EXPECT_FALSE(finished.waitingForFinish);
  value.isTrue = true;
  Frame();
  value.isTrue = false;
  Frame();
  EXPECT_TRUE(finished.waitingForFinish);
  EXPECT_FALSE(untouched.waitingForFinish);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Requests only reach an idle action, and only while it has finished fewer than
// maxFinishCount times.
TEST_F(ConditionConsumersTest, ActionRequestsRespectStateAndFinishLimit) {
  engine::GameObject& condition = BoolObject("Condition");
  Source(condition).isTrue = true;
  struct Row {
    int maxFinishCount;
    ActionState::State state;
    int finishCount;
    ActionState::State expected;
  };
  using S = ActionState::State;
  const Row rows[] = {{-1, S::Idle, 5, S::Requested}, {1, S::Idle, 0, S::Requested}, {1, S::Idle, 1, S::Idle},
                      {-1, S::Running, 0, S::Running}, {2, S::Idle, 1, S::Requested}};
  std::vector<ActionState*> actions;
  for (const Row& row : rows) {
    engine::GameObject& action = Make("Action");
    ActionState& state = action.AddComponent<ActionState>();
    state.state = row.state;
    state.finishCount = row.finishCount;
    auto& request = Make("Requester").AddComponent<GameplayConditionToActionRequest>();
    request.maxFinishCount = row.maxFinishCount;
    request.sourceObject = &condition;
    request.targetActionObject = &action;
    actions.push_back(&state);
  }
  Frame();
  for (std::size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(actions[i]->state, rows[i].expected) << "row " << i;
}

// The float consumer writes its two values by the bool, and skips an object without a FloatValue.
TEST_F(ConditionConsumersTest, FloatTakesOneOfTwoValues) {
  engine::GameObject& condition = BoolObject("Condition");
  DefaultBoolValue& value = Source(condition);
  engine::GameObject& byDefault = Make("Default");
  FloatValue& plain = byDefault.AddComponent<FloatValue>();
  plain.value = 7;
  byDefault.AddComponent<GameplayConditionToFloat>().boolObject = &condition;
  engine::GameObject& custom = Make("Custom");
  FloatValue& chosen = custom.AddComponent<FloatValue>();
  auto& node = custom.AddComponent<GameplayConditionToFloat>();
  node.boolObject = &condition;
  node.trueValue = 2.5f;
  node.falseValue = -1;
  Make("NoFloat").AddComponent<GameplayConditionToFloat>();  // skipped, no error
  engine::LogCapture log;
  Frame();
  EXPECT_EQ(plain.value, 0);
  EXPECT_EQ(chosen.value, -1);
  value.isTrue = true;
  Frame();
  EXPECT_EQ(plain.value, 1);
  EXPECT_EQ(chosen.value, 2.5f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The sound consumer through the loopback device.
class ConditionToSoundTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    RegisterConditionsComponents();
  }
  void AddSystems(SystemRegistry& registry) override { RegisterConditionsSystems(registry); }
};

// One play while the bool holds, stopped when it falls, a new one when it rises again or when
// the last play ended by itself.
TEST_F(ConditionToSoundTest, PlaysWhileTheBoolHolds) {
  engine::GameObject& node = Make("Node");
  node.AddComponent<BoolValue>();
  DefaultBoolValue& value = node.AddComponent<DefaultBoolValue>();
  auto& consumer = node.AddComponent<GameplayConditionToSound>();
  consumer.sound = {Def(0.05f), "short.json"};

  Frames(2);
  EXPECT_FALSE(consumer.instance.get());
  value.isTrue = true;
  Frames(1);
  SoundInstance* first = consumer.instance.get();
  ASSERT_TRUE(first);
  const std::uint32_t firstPlay = first->playId;
  Frames(2);
  ASSERT_EQ(consumer.instance.get(), first) << "one play while the bool holds, not one per frame";
  EXPECT_EQ(first->playId, firstPlay);
  EXPECT_GT(Level(0.03, 0.05), 0.05f);

  Frames(10);  // the 0.05 s clip ended while the bool holds: a new play
  ASSERT_TRUE(consumer.instance.get());
  EXPECT_NE(consumer.instance->playId, firstPlay);

  value.isTrue = false;
  SoundInstance* playing = consumer.instance.get();
  Frames(1);
  EXPECT_FALSE(consumer.instance.get());
  EXPECT_FALSE(playing->isAlive()) << "stopped (no fade-out in this definition)";
  value.isTrue = true;
  Frames(1);
  EXPECT_TRUE(consumer.instance.get());
}

// Once its own play ended, the consumer never stops the sound that the pool gave the same
// object to next.
TEST_F(ConditionToSoundTest, NeverStopsAnotherOwnersSound) {
  engine::GameObject& node = Make("Node");
  node.AddComponent<BoolValue>();
  DefaultBoolValue& value = node.AddComponent<DefaultBoolValue>();
  value.isTrue = true;
  auto& consumer = node.AddComponent<GameplayConditionToSound>();
  consumer.sound = {Def(0.03f), "short.json"};
  Frames(1);
  SoundInstance* mine = consumer.instance.get();
  ASSERT_TRUE(mine);
  consumer.SetEnabled(false);  // it neither replays nor stops meanwhile
  Frames(10);
  ASSERT_FALSE(mine->isAlive()) << "the short play ended and went back to the pool";

  engine::GameObject& other = Make("Other");
  const HeldSoundInstance theirs = SoundInstanceUtils::Play(Def(2), &other, 1, 1);
  ASSERT_TRUE(theirs.get());
  EXPECT_EQ(theirs.get(), mine) << "the pool hands out the same object again";
  value.isTrue = false;
  consumer.SetEnabled(true);
  Frames(2);
  EXPECT_TRUE(theirs.get()) << "the other owner's sound plays on";
}

}  // namespace
}  // namespace kestrune::testing

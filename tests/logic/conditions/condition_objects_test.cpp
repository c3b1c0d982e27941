/*
 * Runs the conditions that watch other objects, such as scenes, actions, groups, spawners, slot
 * trackers and input handles, and checks the bool each one leaves on its own object. The tests
 * share one pattern: build the targets by hand, attach conditions through With(), change the
 * targets' fields directly, call Frame(), then read the bool. Because a frame overwrites the bool,
 * a result needed later is copied out before the next one. Several tests collect one letter per
 * frame, so a whole timeline is compared as a single string.
 */
#include "logic/conditions/condition_objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/spawning/spawn_components.h"
#include "geometry/components/shapes/shape_components.h"
#include "geometry/components/motion/slot_tracker.h"
#include "input/grabbing/grabbable.h"
#include "input/handles/input_handle_state.h"
#include "input/handles/input_manager.h"
#include "logic/conditions/action_start_count_to_int.h"
#include "logic/conditions/condition_input.h"
#include "scenes/values/action_state.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_reference.h"
#include "tests/logic/conditions/conditions_fixture.h"

namespace kestrune::testing {
namespace {

class ConditionObjectsTest : public ConditionsFixture {
 protected:
  // A condition of type C on a new bool object, its field set by `wire`.
  template <class C>
  engine::GameObject& With(const std::string& name, const std::function<void(C&)>& wire = {}) {
    engine::GameObject& object = BoolObject(name);
    C& condition = object.AddComponent<C>();
    // Called before With() returns, so callers may capture their locals by reference. Without a
    // wire function the condition keeps its default fields, which the unset rows rely on.
    if (wire) wire(condition);
    return object;
  }
};

// Each single-object condition against a target in one state and in the other: the row's
// condition is built on a fresh object, run for a frame, the target flipped, run again.
TEST_F(ConditionObjectsTest, EachConditionFollowsItsTarget) {
  engine::GameObject& sceneObject = Make("Scene");
  GameScene& scene = sceneObject.AddComponent<GameScene>();
  engine::GameObject& action = Make("Action");
  ActionState& state = action.AddComponent<ActionState>();
  FinishedState& finished = action.AddComponent<FinishedState>();
  engine::GameObject& shape = Make("Shape");
  GeometryShapeState& inside = shape.AddComponent<GeometryShapeState>();
  engine::GameObject& group = Make("Group");
  engine::GameObject& spawner = Make("Spawner");
  SpawnCount& count = spawner.AddComponent<SpawnCount>();
  count.count = 2;
  engine::GameObject& tracker = Make("Tracker");
  SlotTracker1D& slots = tracker.AddComponent<SlotTracker1D>();
  slots.lastSlot = 0;
  slots.currSlot = 0;
  engine::GameObject* target = &Make("Target");
  engine::GameObject& crowd = Make("Crowd");
  // A plain child, so the ragdoll row starts on a group that is not empty yet still has to be
  // false.
  engine::GameObject::Create("Kid", crowd);
  engine::GameObject& nested = Make("Nested");
  // Puts a level between the nested group and the ragdoll added later, making that ragdoll a
  // grandchild.
  engine::GameObject& wrapper = engine::GameObject::Create("Wrapper", nested);

  struct Row {
    engine::GameObject* node;
    bool before;
    bool after;
  };
  std::vector<Row> rows;
  // This condition finds its scene through a GameSceneReference on its own object, not through a
  // field of its own.
  engine::GameObject& prewarming = With<Condition_SceneFinishedPrewarming>("Prewarming");
  prewarming.AddComponent<GameSceneReference>().sceneObject = &sceneObject;
  rows.push_back({&prewarming, false, true});
  // This row and the next watch the same object but different components: this one turns on
  // finishCount, the next on isFinished.
  rows.push_back({&With<Condition_ActionIsFinished>("ActionFinished", [&](auto& c) { c.finishedObject = &action; }),
                  false, true});
  rows.push_back({&With<Condition_FinishedState>("Finished", [&](auto& c) { c.finishedObject = &action; }), false, true});
  rows.push_back({&With<Condition_GeometryShapeIsInside>("Inside", [&](auto& c) { c.targetObject = &shape; }), false, true});
  rows.push_back({&With<Condition_GroupIsEmpty>("Empty", [&](auto& c) { c.group = &group; }), true, false});
  rows.push_back({&With<Condition_GroupIsEmpty>("Unset"), true, true});
  rows.push_back({&With<Condition_GroupHasRagdoll>("Ragdoll", [&](auto& c) { c.groupObject = &crowd; }), false, true});
  // Only direct children count.
  rows.push_back({&With<Condition_GroupHasRagdoll>("DeepRagdoll", [&](auto& c) { c.groupObject = &nested; }), false, false});
  rows.push_back({&With<Condition_SpawningFinished>("SpawnedAll", [&](auto& c) { c.spawnerObject = &spawner; }), false, true});
  rows.push_back({&With<Condition_SpawnCountZero>("CountZero", [&](auto& c) { c.groupObject = &spawner; }), false, true});
  rows.push_back({&With<Condition_ObjectNotNull>("NotNull", [&](auto& c) { c.targetObject = target; }), true, false});
  rows.push_back({&With<Condition_ObjectNotNull>("NullFromStart"), false, false});
  // Waits for the move from slot 0 to slot 1. The tracker starts at 0 and 0, which must not match;
  // only its currSlot changes later, giving 0 and 1.
  rows.push_back({&With<Condition_SlotTrackerState>("SlotMoved", [&](auto& c) {
                   c.slotTrackerObject = &tracker;
                   c.lastSlot = 0;
                   c.currSlot = 1;
                 }),
                  false, true});

  Frame();
  // Copied now because the second frame overwrites the same bools.
  std::vector<bool> before;
  for (const Row& row : rows) before.push_back(IsTrue(*row.node));

  // From here every target is flipped at once, before the single second frame. Rows that share a
  // target, such as the two on the spawner, are flipped by one write.
  scene.SetSetupState(SceneSetupState::SetupFinished);
  state.finishCount = 1;
  finished.isFinished = true;
  inside.isInside = true;
  Make("Child").SetParent(&group);
  engine::GameObject::Create("Ragdoll", crowd).AddComponent<GrabbableGroup>();
  engine::GameObject::Create("DeepRagdoll", wrapper).AddComponent<GrabbableGroup>();
  count.count = 0;
  // The condition's field is not cleared by the test, so the destroyed object itself has to read
  // as null. Nothing below may use target again.
  engine::DestroyImmediate(*target);
  slots.currSlot = 1;
  Frame();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(before[i], rows[i].before) << rows[i].node->name() << " before";
    EXPECT_EQ(IsTrue(*rows[i].node), rows[i].after) << rows[i].node->name() << " after";
  }
}

// An action counts as finished only while it is idle after a finish; the counter node copies
// the chosen count every frame.
TEST_F(ConditionObjectsTest, ActionFinishAndCountsFollowTheActionState) {
  engine::GameObject& action = Make("Action");
  ActionState& state = action.AddComponent<ActionState>();
  engine::GameObject& finished = With<Condition_ActionIsFinished>("Finished", [&](auto& c) { c.finishedObject = &action; });
  // Starts at -1, a value no step expects, so the 0 of the first step proves that the node wrote
  // it.
  engine::GameObject& starts = IntObject("Starts", -1);
  starts.AddComponent<ActionStartCountToInt>().actionStateObject = &action;
  engine::GameObject& finishes = IntObject("Finishes", -1);
  auto& finishCounter = finishes.AddComponent<ActionStartCountToInt>();
  finishCounter.actionStateObject = &action;
  // The other counter keeps its default mode, which copies startCount.
  finishCounter.mode = ActionStartCountToInt::Mode::Finish;

  struct Step {
    ActionState::State state;
    int starts, finishes;
    bool finished;
  };
  // The fourth step is the telling one: finishCount is still 1, but a requested action is no
  // longer idle, so the condition falls before the next run starts.
  const Step steps[] = {{ActionState::State::Idle, 0, 0, false},
                        {ActionState::State::Running, 1, 0, false},
                        {ActionState::State::Idle, 1, 1, true},
                        {ActionState::State::Requested, 1, 1, false},
                        {ActionState::State::Running, 2, 1, false}};
  for (const Step& step : steps) {
    state.state = step.state;
    state.startCount = step.starts;
    state.finishCount = step.finishes;
    Frame();
    EXPECT_EQ(IsTrue(finished), step.finished) << step.starts << "/" << step.finishes;
    EXPECT_EQ(starts.GetComponent<IntValue>()->value, step.starts);
    EXPECT_EQ(finishes.GetComponent<IntValue>()->value, step.finishes);
  }
}

// True in the first frame when the source is not 0, then exactly in the frames it changes.
TEST_F(ConditionObjectsTest, IntValueChangedSeesEachChange) {
  engine::GameObject& source = IntObject("Source", 4);
  engine::GameObject& node = With<Condition_IntValueChanged>("Changed", [&](auto& c) { c.sourceObject = &source; });
  std::string seen;
  // The first 4 counts as a change, as if the remembered value began at 0; the repeated 4 does
  // not. The step from 5 to 0 shows that a change to zero is seen like any other.
  for (int value : {4, 4, 5, 5, 0, 0}) {
    source.GetComponent<IntValue>()->value = value;
    Frame();
    seen += IsTrue(node) ? 'T' : 'F';
  }
  EXPECT_EQ(seen, "TFTFTF");
}

// The pointer conditions over the handles of the input manager: the newest handle for "no input
// pressed", every handle (with a pointed object when asked) for "input pressed".
TEST_F(ConditionObjectsTest, PointerConditionsReadTheInputHandles) {
  engine::GameObject& managerObject = Make("Input");
  InputManager& manager = managerObject.AddComponent<InputManager>();
  // The return type is spelled out because a lambda would otherwise deduce a plain GameObject and
  // return by value.
  auto addHandle = [&](int id) -> engine::GameObject& {
    engine::GameObject& handle = Make("Handle" + std::to_string(id));
    handle.AddComponent<InputHandlePressedState>();
    handle.AddComponent<InputHandleSelectionState>();
    // The order of this list matters: the handle added last, 2, is the one the test treats as
    // newest.
    manager.inputHandleIds.push_back(id);
    manager.inputHandles[id] = &handle;
    return handle;
  };
  engine::GameObject& older = addHandle(1);
  addHandle(2);
  engine::GameObject& none = With<Condition_NoInputPressed>("NoInput");
  engine::GameObject& any = With<Condition_InputPressed>("AnyPressed", [](auto& c) { c.requireObject = false; });
  // Left at its default, requireObject asks for a pointed object as well as a press.
  engine::GameObject& onObject = With<Condition_InputPressed>("PressedOnObject");

  Frame();
  EXPECT_TRUE(IsTrue(none));
  EXPECT_FALSE(IsTrue(any));
  older.GetComponent<InputHandlePressedState>()->isPointerPressed = true;
  Frame();
  EXPECT_TRUE(IsTrue(none)) << "only the newest handle counts";
  EXPECT_TRUE(IsTrue(any));
  EXPECT_FALSE(IsTrue(onObject)) << "the pressed handle points at nothing";
  // The press from the previous frame still holds, so the pointed object is the only thing that
  // changes.
  older.GetComponent<InputHandleSelectionState>()->currentPointerObj = &Make("Kid");
  Frame();
  EXPECT_TRUE(IsTrue(onObject));
}

// With restartOnNewPress a finger landing while another was down makes the condition fall for
// that frame, as a lift and a landing of one finger would; fingers landing together, or one alone,
// do not.
TEST_F(ConditionObjectsTest, InputPressedRestartsForAFingerLandingBesideAHeldOne) {
  engine::GameObject& managerObject = Make("Input");
  InputManager& manager = managerObject.AddComponent<InputManager>();
  std::vector<InputHandlePressedState*> fingers;
  for (int id : {1, 2}) {
    engine::GameObject& handle = Make("Handle" + std::to_string(id));
    fingers.push_back(&handle.AddComponent<InputHandlePressedState>());
    manager.inputHandleIds.push_back(id);
    manager.inputHandles[id] = &handle;
  }
  engine::GameObject& restarting = With<Condition_InputPressed>("Restarting", [](auto& c) {
    c.requireObject = false;
    c.restartOnNewPress = true;
  });
  engine::GameObject& plain = With<Condition_InputPressed>("Plain", [](auto& c) { c.requireObject = false; });
  // The expected strings hold one letter per frame. In the second case finger 2 lands beside
  // finger 1 in frame 2, giving F; the lift of finger 1 in frame 4 is no landing, so it stays T.
  const struct {
    const char* name;
    std::vector<std::pair<bool, bool>> frames;  // per frame: whether each finger is down
    std::string restarting, plain;
  } cases[] = {
      {"one finger down, held, lifted", {{true, false}, {true, false}, {false, false}}, "TTF", "TTF"},
      {"a second finger beside the first", {{true, false}, {true, true}, {true, true}, {false, true}}, "TFTT", "TTTT"},
      {"one finger lifts as the other lands", {{true, false}, {false, true}, {false, true}}, "TFT", "TTT"},
      {"two fingers at once", {{true, true}, {true, true}}, "TT", "TT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string seenRestarting, seenPlain;
    for (auto [first, second] : c.frames) {
      // Has to come before the new values are written. Copied afterwards, last and current would
      // be equal and no landing could be seen.
      for (InputHandlePressedState* finger : fingers) finger->lastPointerPressed = finger->isPointerPressed;
      fingers[0]->isPointerPressed = first;
      fingers[1]->isPointerPressed = second;
      Frame();
      seenRestarting += IsTrue(restarting) ? 'T' : 'F';
      seenPlain += IsTrue(plain) ? 'T' : 'F';
    }
    EXPECT_EQ(seenRestarting, c.restarting);
    EXPECT_EQ(seenPlain, c.plain);
    // The second case ends with finger 2 down. Left that way, finger 1 landing in the third case's
    // first frame would count as a landing beside a held finger and give F instead of T.
    for (InputHandlePressedState* finger : fingers) finger->isPointerPressed = finger->lastPointerPressed = false;
  }
}

}  // namespace
}  // namespace kestrune::testing

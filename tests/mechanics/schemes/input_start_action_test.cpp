#include "mechanics/schemes/input_start_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/groups/group_filter.h"
#include "characters/groups/group_item.h"
#include "engine/loop/clock.h"
#include "geometry/components/positions/position_2d.h"
#include "scenes/values/action_state.h"
#include "scenes/values/last_input_time.h"
#include "tests/mechanics/schemes/schemes_fixture.h"

namespace kestrune {
namespace {

class InputStartAction : public testing::SchemesFixture {
 protected:
  void SetUp() override {
    SchemesFixture::SetUp();
    scheme = &Scheme<Input_StartAction>();
    last = &scheme->gameObject().AddComponent<LastInputTime>();
    engine::GameObject& action = Make("Action");
    state = &action.AddComponent<ActionState>();
    aim = &action.AddComponent<ActionTarget>();
    position = &action.AddComponent<Position2D>();
    scheme->actionObject = &action;
    RunFrames(3);  // game time moves on
  }
  engine::GameObject& Thing(const std::string& name, glm::vec2 p, engine::GameObject* group = nullptr) {
    engine::GameObject& object = Make(name);
    object.transform().SetPosition({p.x, p.y, 0});
    if (group) object.AddComponent<GroupItem>().groupObject = group;
    return object;
  }
  void Tap(engine::GameObject& target) { scheme->HandleInputEvent(Event(InputEventType::PressedOnObjectOnce, &target)); }

  Input_StartAction* scheme = nullptr;
  LastInputTime* last = nullptr;
  ActionState* state = nullptr;
  ActionTarget* aim = nullptr;
  Position2D* position = nullptr;
};

// An idle action is requested, aimed at and placed on what was tapped, and the tap's game time
// is kept; presses that are not the first on an object do nothing.
TEST_F(InputStartAction, AnIdleActionIsRequestedAtTheTappedObject) {
  engine::GameObject& ball = Thing("Ball", {3, 4});
  for (InputEventType other : {InputEventType::Pressed, InputEventType::Down, InputEventType::Touch})
    scheme->HandleInputEvent(Event(other, &ball));
  EXPECT_EQ(state->state, ActionState::State::Idle);
  EXPECT_EQ(last->lastInputTime, LastInputTime::kNoInputYet);

  Tap(ball);
  EXPECT_EQ(state->state, ActionState::State::Requested);
  EXPECT_EQ(aim->targetObject.get(), &ball);
  EXPECT_EQ(position->position, glm::vec2(3, 4));
  EXPECT_GT(engine::Clock::time(), 0.0f);
  EXPECT_EQ(last->lastInputTime, engine::Clock::time());
}

// A tap while the action is requested or running moves its aim and place to the new object but
// neither restarts it nor counts as a new input.
TEST_F(InputStartAction, ABusyActionIsRetargetedWithoutRestarting) {
  for (ActionState::State busy : {ActionState::State::Requested, ActionState::State::Running}) {
    state->state = busy;
    last->lastInputTime = 1.5f;
    engine::GameObject& next = Thing("Next", {-2, 7});
    Tap(next);
    EXPECT_EQ(state->state, busy);
    EXPECT_EQ(aim->targetObject.get(), &next);
    EXPECT_EQ(position->position, glm::vec2(-2, 7));
    EXPECT_EQ(last->lastInputTime, 1.5f);
  }
}

// With a GroupFilter only members of its group count; with useGroupAsTarget the action aims at
// the member's group, and at the object itself when it has no GroupItem.
TEST_F(InputStartAction, GroupFilterAndGroupAsTarget) {
  engine::GameObject& kids = Make("Kids");
  engine::GameObject& others = Make("Others");
  struct Case {
    const char* label;
    engine::GameObject* filter;  // none: no GroupFilter
    bool useGroupAsTarget;
    engine::GameObject* group;  // of the tapped object; none: no GroupItem
    bool requested;
    const char* aimedAt;  // name, or "-" for none
  };
  const std::vector<Case> cases = {
      {"member of the filtered group", &kids, false, &kids, true, "Tapped"},
      {"member of another group", &kids, false, &others, false, "-"},
      {"no group with a filter", &kids, false, nullptr, false, "-"},
      {"group as target", nullptr, true, &kids, true, "Kids"},
      {"group as target without a GroupItem", nullptr, true, nullptr, true, "Tapped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    state->state = ActionState::State::Idle;
    aim->targetObject = nullptr;
    if (auto* old = scheme->GetComponent<GroupFilter>()) engine::DestroyImmediate(*old);
    if (c.filter) scheme->gameObject().AddComponent<GroupFilter>().groupObject = c.filter;
    scheme->useGroupAsTarget = c.useGroupAsTarget;
    Tap(Thing("Tapped", {0, 0}, c.group));
    EXPECT_EQ(state->state == ActionState::State::Requested, c.requested);
    engine::GameObject* target = aim->targetObject.get();
    EXPECT_EQ(target ? target->name() : std::string("-"), c.aimedAt);
  }
}

// The action object is authored: none, or one without an ActionState, is an error naming the
// scheme's object.
TEST_F(InputStartAction, AMissingActionIsAnErrorNamingTheScheme) {
  engine::GameObject& ball = Thing("Ball", {0, 0});
  for (engine::GameObject* action : {static_cast<engine::GameObject*>(nullptr), &Make("Bare")}) {
    scheme->actionObject = action;
    try {
      Tap(ball);
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("Input_StartAction on 'Input'"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace kestrune

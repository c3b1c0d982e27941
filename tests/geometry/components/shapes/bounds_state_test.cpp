/*
 * Tests the tracking of whether an object lies outside a container rectangle, and the actions that
 * run on objects that are out. A BoundsState keeps a current and a last flag for the whole object,
 * and further flags by axis and side; leave and enter edges are the difference between current and
 * last. UpdateState can raise an edge, while ResetState takes in the present situation without
 * one. Actions gather targets, keep those that are out, apply filter and ignore, and record the
 * accepted objects until the results are cleared.
 */
#include "geometry/components/shapes/bounds_state.h"

#include <gtest/gtest.h>

#include "geometry/components/shapes/bounds_action.h"
#include "tests/geometry/components/geometry_fixture.h"

namespace kestrune {
namespace {

class BoundsStates : public testing::GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    container = &Make("Container").AddComponent<WorldRectangle>();
    container->rect = Rectangle(0, 0, 10, 10);
  }
  // A point object whose state is live against the container.
  BoundsState& MakeTracked(const std::string& name, glm::vec2 at) {
    // The container is set before ResetState, which works out the flags against it at once, so an
    // object placed outside is out from the start. No WorldRectangle is added; the position stands
    // for the object.
    auto& state = MakeAt(name, at).AddComponent<BoundsState>();
    state.containerBounds = container;
    BoundsStateUtils::ResetState(state);
    return state;
  }
  // Borrowed: the component belongs to its game object, and SetUp points this at a new one for
  // each test.
  WorldRectangle* container = nullptr;
};

// One object moved frame by frame: edges show on the update that crosses, touching an edge is
// still in, and a reset never shows an edge even while out.
TEST_F(BoundsStates, FrameTimelineOfLeaveAndEnterEdges) {
  engine::GameObject& object = MakeAt("Walker", {5, 5});
  auto& own = object.AddComponent<WorldRectangle>();
  // Live before the state is added, with the rectangle already in place, so that the enable
  // reaction can fill cachedWorldBounds.
  Live<BoundsStateReactiveEnableSystem> enable;
  auto& state = object.AddComponent<BoundsState>();
  state.containerBounds = container;
  EXPECT_EQ(state.cachedWorldBounds.get(), &own);

  struct Step {
    float xMin;  // the object's rectangle is 1 wide
    bool reset;
    bool isOut, hasLeft, hasEntered, xMaxOut;
  };
  // Out means xMin > 10 or xMax < 0, both strict. At xMin -1.5 the right side is at -0.5, so the
  // object is out past the left and xMaxOut stays false. The rows build on each other: the last
  // one enters because the reset at 20 left lastIsOut true.
  const Step steps[] = {
      {5, false, false, false, false, false},
      {10, false, false, false, false, false},   // xMin on the container's xMax: in
      {10.01f, false, true, true, false, true},  // beyond: leaves on this update
      {12, false, true, false, false, true},     // still out, no new edge
      {-1, false, false, false, true, false},    // xMax 0 touches xMin: in, entered
      {-1.5f, false, true, true, false, false},  // left on the other side
      {20, true, true, false, false, true},      // teleported and reset: out, no edge
      {5, false, false, false, true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.xMin);
    own.rect = Rectangle(s.xMin, 5, 1, 1);
    if (s.reset)
      BoundsStateUtils::ResetState(state);
    else
      BoundsStateUtils::UpdateState(state);
    EXPECT_EQ(state.state.isOut, s.isOut);
    EXPECT_EQ(state.state.hasLeft(), s.hasLeft);
    EXPECT_EQ(state.state.hasEntered(), s.hasEntered);
    EXPECT_EQ(state.stateXMax.isOut, s.xMaxOut);
    EXPECT_EQ(state.stateX.isOut, s.isOut);
    // y spans 5 to 6 throughout, inside the container's 0 to 10.
    EXPECT_FALSE(state.stateY.isOut);
  }
  EXPECT_EQ(state.state.ToString(), "isOut: false, lastIsOut: true, hasLeft: false, hasEntered: true");
}

TEST_F(BoundsStates, WithoutContainerNeverOutAndDisableOrPoolReturnClearsFlags) {
  auto& state = MakeTracked("Far", {50, 50});
  EXPECT_TRUE(state.stateXMax.isOut && state.stateYMax.isOut);
  state.containerBounds = nullptr;
  // A null container counts as not out. The last flag still takes the earlier true here, so this
  // update reports an enter edge; the following one finds false in both.
  BoundsStateUtils::UpdateState(state);
  EXPECT_FALSE(state.state.isOut);
  EXPECT_TRUE(state.state.hasEntered());  // the edge of losing the container, then none
  BoundsStateUtils::UpdateState(state);
  EXPECT_FALSE(state.state.hasEntered());

  state.containerBounds = container;
  // Puts the object back to out first, otherwise the pooling reset would have no flags to clear.
  BoundsStateUtils::ResetState(state);
  state.ResetForPooling();
  EXPECT_FALSE(state.state.isOut || state.state.lastIsOut || state.stateXMax.isOut);
  EXPECT_EQ(state.containerBounds.get(), container);  // references stay
}

TEST_F(BoundsStates, ContainerComesFromTheNearestRectangleAboveAndResets) {
  engine::GameObject& top = Make("Top");
  auto& outer = top.AddComponent<WorldRectangle>();
  outer.rect = Rectangle(100, 100, 1, 1);
  // Middle has no rectangle yet, so the search passes over it and reaches Top. The object at (0,
  // 0) is outside Top's 100 to 101.
  engine::GameObject& middle = ChildAt(top, "Middle", {0, 0});
  engine::GameObject& object = ChildAt(middle, "Object", {0, 0});
  auto& state = object.AddComponent<BoundsState>();
  auto& fromParent = object.AddComponent<BoundsStateGetContainerFromParent>();

  BoundsStateGetContainerFromParentUtils::GetContainerBoundsFromParent(fromParent);
  EXPECT_EQ(state.containerBounds.get(), &outer);
  EXPECT_TRUE(state.state.isOut);
  EXPECT_FALSE(state.state.hasLeft());  // reset: no edge

  auto& nearer = middle.AddComponent<WorldRectangle>();
  BoundsStateGetContainerFromParentUtils::GetContainerBoundsFromParent(fromParent);
  EXPECT_EQ(state.containerBounds.get(), &outer);  // a container once found is kept
  // Clearing the reference is what permits another search, which now stops at Middle.
  state.containerBounds = nullptr;
  BoundsStateGetContainerFromParentUtils::GetContainerBoundsFromParent(fromParent);
  EXPECT_EQ(state.containerBounds.get(), &nearer);
}

class BoundsActions : public BoundsStates {
 protected:
  // BoundsActionResults is the component in which DoBoundsAction records the accepted objects.
  engine::GameObject& MakeAction() {
    engine::GameObject& action = Make("Action");
    action.AddComponent<BoundsActionResults>();
    return action;
  }
};

// Which targets an action acts on, by target mode, filter and ignore.
TEST_F(BoundsActions, FilterIgnoreAndGroupTable) {
  engine::GameObject& group = Make("Group");
  // The written return type matters: without it the lambda would return a GameObject by value,
  // while the table needs the addresses of the real children. Each state is reset once its
  // container is set, so its flags are current when targets are read.
  auto addChild = [&](const char* name, glm::vec2 at) -> engine::GameObject& {
    engine::GameObject& child = ChildAt(group, name, at);
    child.AddComponent<BoundsState>().containerBounds = container;
    BoundsStateUtils::ResetState(*child.GetComponent<BoundsState>());
    return child;
  };
  engine::GameObject& left = addChild("Left", {-5, 5});
  engine::GameObject& right = addChild("Right", {15, 5});
  addChild("Inside", {5, 5});
  engine::GameObject& below = addChild("Below", {5, -5});
  engine::GameObject& emptyGroup = Make("EmptyGroup");

  // With no filter component a target may be out on any side, while a filter with no side chosen
  // accepts none. A null ignore means no BoundsActionIgnore is added, and isGroup selects the
  // target's children in place of the target itself.
  struct Case {
    const char* name;
    engine::GameObject* target;
    bool isGroup;
    bool filter, outXMin, outXMax, outYMin, outYMax;
    engine::GameObject* ignore;
    std::vector<engine::GameObject*> expected;
  };
  const Case cases[] = {
      {"group, no filter", &group, true, false, false, false, false, false, nullptr, {&left, &right, &below}},
      {"group, filter all false", &group, true, true, false, false, false, false, nullptr, {}},
      {"group, filter x sides", &group, true, true, true, true, false, false, nullptr, {&left, &right}},
      {"group, filter y min", &group, true, true, false, false, true, false, nullptr, {&below}},
      {"group, ignore right", &group, true, false, false, false, false, false, &right, {&left, &below}},
      {"single target", &right, false, false, false, false, false, false, nullptr, {&right}},
      {"single ignored", &right, false, false, false, false, false, false, &right, {}},
      {"group without children", &emptyGroup, true, false, false, false, false, false, nullptr, {}},
      {"group object as itself", &group, false, false, false, false, false, false, nullptr, {}},
  };
  // It has no container, so the row that targets the group itself yields nothing.
  group.AddComponent<BoundsState>();  // the group object itself is never out
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& action = Make(c.name);
    auto& target = action.AddComponent<BoundsActionTarget>();
    target.targetObject = c.target;
    target.isGroup = c.isGroup;
    if (c.filter) {
      auto& filter = action.AddComponent<BoundsActionFilter>();
      filter.outXMin = c.outXMin, filter.outXMax = c.outXMax, filter.outYMin = c.outYMin,
      filter.outYMax = c.outYMax;
    }
    if (c.ignore) action.AddComponent<BoundsActionIgnore>().targetObject = c.ignore;
    std::vector<engine::GameObject*> objects;
    std::vector<BoundsState*> states;
    // GetTargets fills the candidates, then GetActionObjects narrows them to states that are out
    // and pass filter and ignore. The exact comparison relies on child order being kept.
    BoundsActionTargetUtils::GetTargets(target, objects);
    BoundsActionTargetUtils::GetActionObjects(target, objects, states);
    std::vector<engine::GameObject*> acted;
    for (BoundsState* s : states) acted.push_back(&s->gameObject());
    EXPECT_EQ(acted, c.expected);
  }
}

TEST_F(BoundsActions, ResultsHoldOnlyObjectsTheActionAcceptedAndClearEachFrame) {
  auto& a = MakeTracked("A", {-5, 0});
  auto& b = MakeTracked("B", {-6, 0});
  engine::GameObject& group = Make("Group");
  a.gameObject().SetParent(&group);
  b.gameObject().SetParent(&group);
  engine::GameObject& action = MakeAction();
  auto& target = action.AddComponent<BoundsActionTarget>();
  target.targetObject = &group;
  target.isGroup = true;

  // A and B are both out past the left, so the callback's answer alone decides what is recorded.
  BoundsActionTargetUtils::DoBoundsAction(target,
                                          [&](BoundsActionTarget&, BoundsState& s) { return &s == &b; });
  // A reference to the component's own list, so the clearing below shows through it.
  auto& results = action.GetComponent<BoundsActionResults>()->results;
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].get(), &b.gameObject());
  BoundsActionResults::ClearSys().OnUpdate();
  EXPECT_TRUE(results.empty());
}

TEST_F(BoundsActions, WriteStateFlagsOutTargetsUntilTheNextReset) {
  auto& out = MakeTracked("Out", {-5, 0});
  auto& flag = out.gameObject().AddComponent<BoundsStateForAction>();
  engine::GameObject& action = Make("Writer");
  action.AddComponent<BoundsAction_WriteState>();
  action.AddComponent<BoundsActionTarget>().targetObject = &out.gameObject();
  // The flag outlasts the action's update and is taken down by a separate system, so a reader has
  // to run between the two.
  BoundsAction_WriteState::Sys().OnUpdate();
  EXPECT_TRUE(flag.isOutOfBoundsForAction);
  BoundsStateForAction::ResetSys().OnUpdate();
  EXPECT_FALSE(flag.isOutOfBoundsForAction);
}

}  // namespace
}  // namespace kestrune

/*
 * Checks what happens to riders that run past the end of a line: their bounds state, the hiding of
 * attached objects, and the wrapping or destroying of kids that leave. The common rule is that
 * only a dead end counts as leaving, since an open output lets the rider pass on. In the leaving
 * tests a tracker watches the children of a group object, and the wrap and destroy passes run
 * after it in the same frame. Links take effect only once the graph pass has run, so each network
 * is built and linked before that.
 */
#include "lines/objects/line_ends.h"

#include <gtest/gtest.h>

#include "framework/instantiation/destroy_state.h"
#include "geometry/components/shapes/radius.h"
#include "scenes/values/int_value.h"
#include "tests/lines/objects/objects_on_lines_fixture.h"

namespace kestrune::testing {
namespace {

using State = Bounds1DState::State;
using LineEnds = ObjectsOnLinesFixture;

TEST_F(LineEnds, BoundsStateAgainstTheExtentWidenedByTheRadius) {
  engine::GameObject& line = Line("L", 10);
  engine::GameObject& rider = Rider("Kid", line, 0);
  rider.AddComponent<Radius>().value = 0.5f;
  auto& bounds = rider.AddComponent<Bounds1DState>();
  // The line runs from 0 to 10 and the radius widens that to -0.5 to 10.5. Both widened ends still
  // count as inside.
  const std::pair<float, State> rows[] = {{-0.6f, State::OutMin}, {-0.5f, State::In}, {10.5f, State::In},
                                          {10.6f, State::OutMax}};
  for (const auto& [position, state] : rows) {
    MoveTo(rider, position);
    Run<Bounds1DState::Sys>();
    EXPECT_EQ(bounds.state, state) << position;
  }
}

TEST_F(LineEnds, AttachedObjectsHideOnlyPastADeadEnd) {
  engine::GameObject& line = Line("L", 10);
  engine::GameObject& next = Line("N", 10, {10, 0});
  engine::GameObject& dead = Line("Dead", 10, {0, 5});
  Link(line, next);
  Run<GraphNode::Sys>();
  engine::GameObject& badge = Make("Badge");
  engine::GameObject& rider = Rider("Kid", line, 12);
  rider.AddComponent<Radius>().value = 0.5f;
  rider.AddComponent<Bounds1DState>();
  rider.AddComponent<ObjectOnLineDisableWhenOutOfBounds>().targetObjects.emplace_back(&badge);
  // The bounds state is refreshed first, so that the hiding pass sees the rider's present position
  // and line rather than those of the previous call.
  auto frame = [] {
    Run<Bounds1DState::Sys>();
    Run<ObjectOnLineDisableWhenOutOfBounds::Sys>();
  };
  frame();
  EXPECT_TRUE(badge.activeSelf());  // passing into the open output
  // The position stays at 12, past 10 + 0.5 on this line too; only the missing output makes the
  // badge vanish.
  rider.GetComponent<ObjectOnLine>()->lineObject = &dead;
  frame();
  EXPECT_FALSE(badge.activeSelf());
  MoveTo(rider, 5);
  frame();
  EXPECT_TRUE(badge.activeSelf());
}

// Kids under one group leave a dead end and come back at the start of their network.
class LeavingLines : public ObjectsOnLinesFixture {
 protected:
  engine::GameObject& Tracker(engine::GameObject& group) {
    engine::GameObject& tracker = Make("Tracker");
    tracker.AddComponent<LeavingLineObjects>().groupObject = &group;
    return tracker;
  }
  // Being a child of the group is what puts the kid under the tracker's watch; riding a line is
  // not enough.
  engine::GameObject& Kid(engine::GameObject& group, engine::GameObject& line, float position) {
    engine::GameObject& kid = Rider("Kid", line, position);
    kid.SetParent(&group);
    return kid;
  }
  static void Frame() {
    // The leavers have to be found before the wrap and destroy passes can act on them.
    Run<LeavingLineObjects::Sys>();
    Run<LeavingLineObjectsWrap::Sys>();
    Run<LeavingLineObjectsDestroy::Sys>();
  }
};

TEST_F(LeavingLines, WrapOnAChainGoesBackToItsFirstLine) {
  engine::GameObject& first = Line("First", 6, {-6, 0});
  engine::GameObject& last = Line("Last", 10);
  Link(first, last);
  Run<GraphNode::Sys>();
  engine::GameObject& group = Make("Kids");
  engine::GameObject& tracker = Tracker(group);
  tracker.AddComponent<LeavingLineObjectsWrap>();
  auto& count = tracker.AddComponent<IntValue>();
  engine::GameObject& atPadding = Kid(group, last, 11);  // exactly at range max + padding: stays
  engine::GameObject& leaver = Kid(group, last, 11.2f);
  leaver.GetComponent<PhysicsBody1D>()->lastPositionWasSet = true;
  Frame();
  EXPECT_EQ(LineOf(atPadding), &last);
  EXPECT_EQ(LineOf(leaver), &first);
  // The value fits an overshoot of 11.2 - 10 = 1.2 placed 10 before the start: 1.2 - 10 = -8.8.
  // How far the kid had run past the end is thus kept.
  EXPECT_NEAR(PositionOf(leaver), -8.8f, 1e-5f);
  // The recorded last position belongs to the old line. Left marked as set, it would make the wrap
  // look like a long backward move.
  EXPECT_FALSE(leaver.GetComponent<PhysicsBody1D>()->lastPositionWasSet);
  EXPECT_EQ(count.value, 1);
}

TEST_F(LeavingLines, WrapOnARingStopsAndLeavesTheObject) {
  engine::GameObject& a = Line("A", 10);
  engine::GameObject& b = Line("B", 10, {10, 0});
  engine::GameObject& dead = Line("Dead", 10, {20, 0});
  Link(a, b);
  Link(b, a);
  Link(b, dead);
  // Dead must have no outputs, or the kid on it would never count as leaving and the walk up the
  // ring would not be tried.
  dead.GetComponent<GraphNode>()->outputObjects.clear();
  try {
    Run<GraphNode::Sys>();  // reports the ring once its lists are built
  } catch (const std::runtime_error&) {
  }
  engine::GameObject& group = Make("Kids");
  engine::GameObject& tracker = Tracker(group);
  tracker.AddComponent<LeavingLineObjectsWrap>();
  auto& count = tracker.AddComponent<IntValue>();
  // At 12 the kid is beyond the padded end at 11, so it does leave; its unchanged line and
  // position below show that the wrap gave up.
  engine::GameObject& kid = Kid(group, dead, 12);
  Frame();  // the walk up from Dead meets B, A, B again: no start, no wrap, no hang
  EXPECT_EQ(LineOf(kid), &dead);
  EXPECT_FLOAT_EQ(PositionOf(kid), 12);
  EXPECT_EQ(count.value, 0);
}

TEST_F(LeavingLines, DestroyMarksAndCountsOnlyLeaversOfDeadEnds) {
  engine::GameObject& line = Line("L", 10);
  engine::GameObject& next = Line("N", 10, {10, 0});
  engine::GameObject& dead = Line("Dead", 10, {0, 5});
  Link(line, next);
  Run<GraphNode::Sys>();
  engine::GameObject& group = Make("Kids");
  engine::GameObject& tracker = Tracker(group);
  engine::GameObject& destroyer = Make("Destroyer");
  // The destroy pass sits on another object than the tracker and reaches its list through this
  // reference. The count is kept on the destroyer.
  destroyer.AddComponent<LeavingLineObjectsReference>().trackerObject = &tracker;
  destroyer.AddComponent<LeavingLineObjectsDestroy>();
  auto& count = destroyer.AddComponent<IntValue>();
  engine::GameObject& passing = Kid(group, line, 40);  // an open output: never leaving
  engine::GameObject& leaver = Kid(group, dead, 12);
  Frame();
  EXPECT_EQ(count.value, 1);
  // The leaver is only marked during the frame and still exists, so its components can be read
  // here.
  EXPECT_TRUE(leaver.GetComponent<DestroyState>());
  EXPECT_FALSE(passing.GetComponent<DestroyState>());
}

}  // namespace
}  // namespace kestrune::testing

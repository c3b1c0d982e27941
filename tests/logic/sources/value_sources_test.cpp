/*
 * Wires source nodes to the objects they read, runs frames, and checks the FloatValue, IntValue or
 * range that each node writes on its own object. Outputs often start from a marker such as 42 or
 * -1, so a value left alone can be told from one that was written. Many tests give each case its
 * own output object and let a single frame serve them all. Sources that feed one another depend on
 * system order, as with a range and its length. A node that cannot work stops its own system for
 * that frame, while the others still write their results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/loop/clock.h"
#include "engine/platform/log.h"
#include "framework/instantiation/object_reference.h"
#include "framework/system/system_group.h"
#include "geometry/components/shapes/bounds_action.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "geometry/components/positions/position_1d.h"
#include "logic/sources/count_sources.h"
#include "logic/sources/position_1d_to_float_value.h"
#include "logic/sources/position_sources.h"
#include "logic/sources/range_values.h"
#include "logic/sources/time_sources.h"
#include "scenes/values/action_state.h"
#include "scenes/values/float_range_component.h"
#include "scenes/values/last_input_time.h"
#include "tests/logic/sources/sources_fixture.h"

namespace kestrune {
namespace {

class ValueSources : public testing::SourcesFixture {};

// The followed object gives its Position2D (z 0), else its world position; a reference is
// followed; an unset or destroyed source leaves the value as it was, with no error.
TEST_F(ValueSources, PositionSourceReadsTheFollowedObject) {
  engine::GameObject& marked = Make("Marked");
  // The transform disagrees with the Position2D on purpose: reading 9 anywhere would mean that the
  // wrong one was used. For the Z axis the expected 0 shows that the transform does not fill in
  // the missing depth.
  marked.transform().SetPosition({9, 9, 9});
  marked.AddComponent<Position2D>().position = {3, 4};
  engine::GameObject& plain = Make("Plain");
  plain.transform().SetPosition({5, 6, 7});
  engine::GameObject& forward = Make("Forward");
  // Forward has no position set of its own, so the 6 expected from it can only come from Plain.
  forward.AddComponent<ObjectReference>().targetObject = &plain;
  engine::GameObject& gone = Make("Gone");

  using Axis = PositionToFloatValue::Axis;
  struct Row {
    engine::GameObject* source;
    Axis axis;
    float expected;
  };
  // An expected 42 is the starting value of each output, meaning that the node wrote nothing.
  const std::vector<Row> rows = {{&marked, Axis::X, 3},  {&marked, Axis::Y, 4},  {&marked, Axis::Z, 0},
                                 {&plain, Axis::X, 5},   {&plain, Axis::Z, 7},   {&forward, Axis::Y, 6},
                                 {nullptr, Axis::X, 42}, {&gone, Axis::X, 42}};
  std::vector<FloatValue*> values;
  for (const Row& row : rows) {
    FloatValue& value = MakeFloat("Value", 42);
    auto& node = value.gameObject().AddComponent<PositionToFloatValue>();
    node.positionSourceObject = row.source;
    node.axis = row.axis;
    values.push_back(&value);
  }
  // Gone is destroyed after the wiring, so its node holds a reference to an object that no longer
  // exists, which is a different case from the null row.
  engine::DestroyImmediate(gone);
  engine::LogCapture log;
  RunFrames(1);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(values[i]->value, rows[i].expected) << "row " << i;
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(ValueSources, RectangleSourceGivesTheChosenEdge) {
  engine::GameObject& area = Make("Area");
  // The four numbers are x, y, width and height, so xMax is 1 + 3 = 4 and yMax is 2 + 4 = 6. All
  // four edges differ, so a mix-up would show.
  area.AddComponent<WorldRectangle>().rect = {1, 2, 3, 4};
  using Edge = RectToFloatValue::RectValueSource;
  const std::vector<std::pair<Edge, float>> rows = {{Edge::xMin, 1}, {Edge::xMax, 4}, {Edge::yMin, 2}, {Edge::yMax, 6}};
  std::vector<FloatValue*> values;
  for (const auto& [edge, expected] : rows) {
    FloatValue& value = MakeFloat("Edge", -1);
    auto& node = value.gameObject().AddComponent<RectToFloatValue>();
    node.sourceObject = &area;
    node.valueSource = edge;
    values.push_back(&value);
  }
  // This node has no source object at all. It runs in the same frame as the others, keeps its -1,
  // and does not keep them from writing.
  FloatValue& unset = MakeFloat("Unset", -1);
  unset.gameObject().AddComponent<RectToFloatValue>();
  RunFrames(1);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(values[i]->value, rows[i].second) << "row " << i;
  EXPECT_EQ(unset.value, -1);
}

// Points follow their objects while these exist and keep the last position afterwards.
TEST_F(ValueSources, DistanceKeepsTheLastPointsOfVanishedObjects) {
  engine::GameObject& a = Make("A");
  auto& aPosition = a.AddComponent<Position2D>();
  engine::GameObject& b = Make("B");
  // The depth of 10 must not count. From (0, 0) to (3, 4) is 5, while including z would give about
  // 11.2.
  b.transform().SetPosition({3, 4, 10});
  FloatValue& distance = MakeFloat("Distance");
  auto& node = distance.gameObject().AddComponent<CalculateDistance>();
  node.obj1 = &a;
  node.obj2 = &b;
  FloatValue& fixed = MakeFloat("Fixed");
  // With neither object set, the points typed into the node are used as they stand: differences of
  // 3 and 4 give 5.
  auto& points = fixed.gameObject().AddComponent<CalculateDistance>();
  points.point1 = {1, 1};
  points.point2 = {4, 5};

  RunFrames(1);
  EXPECT_FLOAT_EQ(distance.value, 5);
  EXPECT_FLOAT_EQ(fixed.value, 5);
  // The node copied B's position into point2 during the first frame, so it still has (3, 4) after
  // B is gone. A moves on to (3, 0), which leaves a distance of 4.
  engine::DestroyImmediate(b);
  aPosition.position = {3, 0};
  RunFrames(1);
  EXPECT_FLOAT_EQ(distance.value, 4);
  EXPECT_EQ(node.point2, glm::vec2(3, 4));
}

TEST_F(ValueSources, TimeAndLastInputTime) {
  FloatValue& time = MakeFloat("Time");
  time.gameObject().AddComponent<TimeToFloat>();
  auto& input = Make("Input").AddComponent<LastInputTime>();
  FloatValue& last = MakeFloat("Last");
  last.gameObject().AddComponent<LastInputTimeToFloat>().inputObject = &input.gameObject();

  // Three frames of 0.25 s add 0.75 s to the clock, so the time must be above 0.7 whatever had
  // passed before.
  RunFrames(3, 0.25);
  EXPECT_FLOAT_EQ(time.value, engine::Clock::time());
  EXPECT_GT(time.value, 0.7f);
  // Before an input is recorded the constant itself is copied; the source does not skip the write.
  EXPECT_EQ(last.value, LastInputTime::kNoInputYet);
  input.lastInputTime = 12.5f;
  RunFrames(1);
  EXPECT_EQ(last.value, 12.5f);
}

// Counts into IntValues: results added per frame (held at the int maximum), packing estimates
// rounded, list lengths, action counts.
TEST_F(ValueSources, CountSources) {
  IntValue& results = MakeInt("Results");
  results.gameObject().AddComponent<BoundsActionResultCountAddToInt>();
  // Only the number of entries matters, so the same object may stand in the list twice. Each frame
  // then adds 2.
  results.gameObject().AddComponent<BoundsActionResults>().results = {&results.gameObject(), &results.gameObject()};
  // The first frame reaches the maximum minus 1. The second would go one past the maximum, so it
  // shows the hold and not just an exact landing.
  IntValue& nearFull = MakeInt("NearFull", std::numeric_limits<std::int32_t>::max() - 3);
  nearFull.gameObject().AddComponent<BoundsActionResultCountAddToInt>();
  nearFull.gameObject().AddComponent<BoundsActionResults>().results = {&results.gameObject(), &results.gameObject()};

  IntValue& packed = MakeInt("Packed");
  packed.gameObject().AddComponent<WorldRectangle>().rect = {0, 0, 10, 10};
  packed.gameObject().AddComponent<RectanglePackingCountToInt>();
  engine::GameObject& wide = Make("Wide");
  wide.AddComponent<WorldRectangle>().rect = {-5, 0, 20, 10};
  IntValue& referenced = MakeInt("Referenced");
  // The node's own rectangle has an area of 1, while the referenced one has 20 x 10 = 200. The
  // expected 14 therefore proves that the reference takes precedence.
  referenced.gameObject().AddComponent<WorldRectangle>().rect = {0, 0, 1, 1};
  referenced.gameObject().AddComponent<RectangleReference>().rectangleObject = &wide;
  referenced.gameObject().AddComponent<RectanglePackingCountToInt>().radius = 2;

  IntValue& ownList = MakeInt("OwnList");
  ownList.gameObject().AddComponent<Position2DList>().positions = {{0, 0}, {1, 0}, {2, 0}};
  // With positionsObject unset, the node counts the list on its own object.
  ownList.gameObject().AddComponent<PositionCountToInt>();
  engine::GameObject& list = Make("List");
  list.AddComponent<Position2DList>().positions.resize(5);
  IntValue& otherList = MakeInt("OtherList");
  otherList.gameObject().AddComponent<PositionCountToInt>().positionsObject = &list;


  // The bounds actions refill the lists later in each frame (their systems may run here too).
  const auto refill = [&] {
    // A list may be emptied or replaced during a frame, so both are put back to two entries before
    // the next one. Otherwise the second count would depend on which other systems ran.
    for (IntValue* v : {&results, &nearFull})
      v->gameObject().GetComponent<BoundsActionResults>()->results = {&results.gameObject(), &results.gameObject()};
  };
  RunFrames(1);
  EXPECT_EQ(results.value, 2);
  refill();
  RunFrames(1);
  EXPECT_EQ(results.value, 4);
  EXPECT_EQ(nearFull.value, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(packed.value, 29);      // 100 / pi x 0.9069 = 28.87
  EXPECT_EQ(referenced.value, 14);  // 200 / 4pi x 0.9069 = 14.43
  EXPECT_EQ(ownList.value, 3);
  EXPECT_EQ(otherList.value, 5);
}

// Ranges from two values with padding, and their length rounded halves to even and saturated;
// both run in the frame and when a scene is set up, the range first.
TEST_F(ValueSources, RangesFromValuesAndTheirLength) {
  FloatValue& low = MakeFloat("Low", 1);
  FloatValue& high = MakeFloat("High", 4);
  auto& range = Make("Range").AddComponent<FloatRangeComponent>();
  // Neither 7 nor 9 can come from the two values, so an end that was left alone is recognisable.
  range.range = {7, 9};
  auto& fromValues = range.gameObject().AddComponent<FloatValuesToRange>();
  // Padding widens the range at both ends: 1 - 0.5 gives 0.5, and 4 + 0.5 gives 4.5.
  fromValues.padding = 0.5f;
  fromValues.minFloatObject = &low.gameObject();
  IntValue& length = MakeInt("Length");
  length.gameObject().AddComponent<RangeToIntValue>().rangeObject = &range.gameObject();

  // The setup group is fetched by name and updated by hand, so the first results come without a
  // frame. The cast to a reference throws if the group cannot be updated.
  auto& setup = dynamic_cast<IUpdatableSystem&>(pool().GetOrCreateSystem("SetupSceneSystems"));
  setup.OnUpdate();
  EXPECT_EQ(range.range, FloatRange(0.5f, 9));  // max unset: left alone
  // The 8 also proves the order. Had the length run first, it would have seen 7..9 and given 2.
  EXPECT_EQ(length.value, 8);                   // 8.5 to the even 8
  fromValues.maxFloatObject = &high.gameObject();
  RunFrames(1);
  EXPECT_EQ(range.range, FloatRange(0.5f, 4.5f));
  EXPECT_EQ(length.value, 4);

  // The writer has to be off, or it would overwrite each row's range before the length is taken.
  fromValues.SetEnabled(false);
  struct Row {
    FloatRange range;
    int expected;
  };
  // A reversed range has a positive length, so 5..2 gives 3. The halves 2.5 and 3.5 go to the even
  // 2 and 4. A length of 6e9 or infinity is held at the int maximum, and an undefined length gives
  // 0.
  const std::vector<Row> rows = {{{5, 2}, 3},
                                 {{0, 2.5f}, 2},
                                 {{0, 3.5f}, 4},
                                 {{-3e9f, 3e9f}, std::numeric_limits<std::int32_t>::max()},
                                 {{0, INFINITY}, std::numeric_limits<std::int32_t>::max()},
                                 {{0, NAN}, 0}};
  for (const Row& row : rows) {
    range.range = row.range;
    RunFrames(1);
    EXPECT_EQ(length.value, row.expected) << row.range.min << ".." << row.range.max;
  }
}

TEST_F(ValueSources, Position1DSourceCopiesTheOwnPosition) {
  // The value starts at 3, unlike either position used below. The second frame shows that the copy
  // is repeated and not made only once.
  FloatValue& value = MakeFloat("Walker", 3);
  auto& position = value.gameObject().AddComponent<Position1D>();
  position.position = -4.5f;
  value.gameObject().AddComponent<Position1DToFloatValue>();
  RunFrames(1);
  EXPECT_EQ(value.value, -4.5f);
  position.position = 8;
  RunFrames(1);
  EXPECT_EQ(value.value, 8);
}

// A source whose object was destroyed (or lacks the component it reads) stops its system for
// the frame with an error naming the field; the frame goes on with the next system.
TEST_F(ValueSources, BrokenReferencesAreReportedAndTheFrameGoesOn) {
  // Time and Distance are the witnesses: their systems have to deliver in the same frame in which
  // Node's system stops.
  FloatValue& time = MakeFloat("Time");
  time.gameObject().AddComponent<TimeToFloat>();
  FloatValue& distance = MakeFloat("Distance");
  // The first point stays at its default of (0, 0), so the distance is 2 whenever the system runs.
  distance.gameObject().AddComponent<CalculateDistance>().point2 = {0, 2};

  struct Row {
    std::function<void(engine::GameObject& node, engine::GameObject& target)> wire;
    std::string message;
  };
  // The first four rows lose the object they point at. The last two ignore the target and fail
  // because Node lacks the component to be read. The lambdas take auto parameters, which makes the
  // type of node dependent, so the template keyword is required before AddComponent.
  const std::vector<Row> rows = {
      {[](auto& node, auto& target) { node.template AddComponent<LastInputTimeToFloat>().inputObject = &target; },
       "inputObject of Node names no object"},
      {[](auto& node, auto& target) { node.template AddComponent<CharacterGroupCountToInt>().groupObject = &target; },
       "groupObject of Node names no object"},
      {[](auto& node, auto& target) { node.template AddComponent<PositionCountToInt>().positionsObject = &target; },
       "positionsObject of Node names no object"},
      {[](auto& node, auto& target) { node.template AddComponent<RangeToIntValue>().rangeObject = &target; },
       "rangeObject of Node names no object"},
      {[](auto& node, auto&) { node.template AddComponent<TimeCounterToIntValue>(); },
       "TimeCounterToIntValue on Node needs a TimeCounter"},
      {[](auto& node, auto&) { node.template AddComponent<Position1DToFloatValue>(); },
       "Position1DToFloatValue on Node needs a Position1D"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    engine::GameObject& node = Make("Node");
    // Node gets both kinds of output, so whichever source a row adds has a place to write. What is
    // missing is then only what the message names.
    node.AddComponent<FloatValue>();
    node.AddComponent<IntValue>();
    engine::GameObject& target = Make("Target");
    row.wire(node, target);
    // The target has to exist while the row is wired and be gone before the frame runs.
    engine::DestroyImmediate(target);
    // Both witnesses are reset for each row, as a good result from the previous row would
    // otherwise hide a system that did not run.
    time.value = -1;
    distance.value = -1;
    engine::LogCapture log;
    RunFrames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, row.message));
    EXPECT_GT(time.value, 0);
    EXPECT_EQ(distance.value, 2);
    // A broken node left behind would go on failing in the frames of later rows and could stop a
    // system before their own node is reached.
    engine::DestroyImmediate(node);
  }
}

}  // namespace
}  // namespace kestrune

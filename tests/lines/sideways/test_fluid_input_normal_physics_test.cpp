#include "lines/sideways/test_fluid_input_normal_physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/debug_lines.h"
#include "input/handles/input_event.h"
#include "input/handles/input_handle_state.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/input/fluid_line_input.h"
#include "tests/lines/sideways/sideways_fixture.h"

namespace kestrune::testing {
namespace {

using Floats = std::vector<float>;

::testing::AssertionResult NearFloats(const Floats& got, const Floats& want, float tolerance = 1e-5f) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " values, expected " << want.size();
  for (std::size_t i = 0; i < got.size(); ++i)
    if (!(std::abs(got[i] - want[i]) <= tolerance))
      return ::testing::AssertionFailure() << "value " << i << " is " << got[i] << ", expected " << want[i];
  return ::testing::AssertionSuccess();
}

class SidewaysPush : public SidewaysFixture {
 protected:
  static Floats Velocities(const LineNormalPhysics& sway) {
    Floats v;
    for (const glm::vec2& s : sway.currState) v.push_back(s.y);
    return v;
  }
};

// A line along x from 0 to 10, ten segments of 1, width 2 (its normal is -y). Every state starts
// at (0.3, 0.25): a push adds to the velocity and leaves the position alone. The closeness is 1
// within the half width (1) and falls to 0 at widthPadding beyond; the weight is 1 up to
// influenceRange.min along the line and falls to 0 at its max.
TEST_F(SidewaysPush, SegmentsUnderThePointerGainItsSpeedAcrossTheLine) {
  struct Row {
    std::string name;
    glm::vec3 pointer, velocity;
    FloatRange influence;
    float padding;
    float closeness;
    Floats push;  // what each segment's velocity gains
  };
  const Floats none(10, 0.0f);
  const Floats middle = {0, 0, 0, 0.5f, 1, 1, 1, 0.5f, 0, 0};
  const auto scaled = [](Floats v, float f) {
    for (float& x : v) x *= f;
    return v;
  };
  const std::vector<Row> rows = {
      {"across at 10 with full closeness adds 1 under it (z is ignored)", {5, 0.5f, 5}, {0, -10, 0}, {1, 3}, 1, 1,
       middle},
      {"the other way pushes the other way", {5, 0.5f, 0}, {0, 10, 0}, {1, 3}, 1, 1, scaled(middle, -1)},
      {"along the tangent pushes nothing", {5, 0.5f, 0}, {10, 0, 0}, {1, 3}, 1, 1, none},
      {"half way out of the padding: half", {5, 1.5f, 0}, {0, -10, 0}, {1, 3}, 1, 0.5f, scaled(middle, 0.5f)},
      {"a padding beyond the edge: nothing", {5, 2, 0}, {0, -10, 0}, {1, 3}, 1, 0, none},
      {"no padding, inside the line: full", {5, 0.5f, 0}, {0, -10, 0}, {1, 3}, 0, 1, middle},
      {"no padding, outside the line: nothing", {5, 1.2f, 0}, {0, -10, 0}, {1, 3}, 0, 0, none},
      {"equal range ends: full up to them, then nothing", {5, 0, 0}, {0, -10, 0}, {2, 2}, 1, 1,
       {0, 0, 0, 1, 1, 1, 1, 1, 0, 0}},
      {"near the start the range is clamped to the first segment", {0.2f, 0, 0}, {0, -10, 0}, {1, 3}, 1, 1,
       {1, 1, 0.6f, 0.1f, 0, 0, 0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::GameObject& line = SwayLine("L", 11, 10);
    LineNormalPhysics& sway = SwayOf(line);
    sway.currState.assign(10, {0.3f, 0.25f});
    engine::DebugLines::Clear();
    EXPECT_FLOAT_EQ(
        TestFluidInputNormalPhysicsSys::Push(line, sway, row.pointer, row.velocity, row.influence, row.padding),
        row.closeness);
    Floats want = row.push;
    for (float& v : want) v += 0.25f;
    EXPECT_TRUE(NearFloats(Velocities(sway), want));
    for (const glm::vec2& s : sway.currState) EXPECT_EQ(s.x, 0.3f);
    // One coloured line, from the pointer to the closest point: green when the line was pushed
    // (the crosses at the pushed points are white).
    int coloured = 0;
    for (const engine::DebugLine& d : engine::DebugLines::lines()) {
      if (d.color == engine::Color{1, 1, 1, 1}) continue;
      ++coloured;
      EXPECT_EQ(d.from, glm::vec3(row.pointer.x, row.pointer.y, 0));
      EXPECT_EQ(d.color, row.closeness > 0 ? (engine::Color{0, 1, 0, 1}) : (engine::Color{1, 0, 0, 1}));
    }
    EXPECT_EQ(coloured, 1);
    engine::DestroyImmediate(line);
  }
}

TEST_F(SidewaysPush, ALineWithoutSegmentsOrListsIsNotPushed) {
  engine::GameObject& single = SwayLine("Single", 1, 0);
  EXPECT_EQ(TestFluidInputNormalPhysicsSys::Push(single, SwayOf(single), {0, 0, 0}, {0, -10, 0}, {1, 3}, 1), 0);
  EXPECT_TRUE(SwayOf(single).currState.empty());
  engine::GameObject& bare = SwayLine("Bare", 3, 2);
  engine::DestroyImmediate(*bare.GetComponent<LineWidth>());
  try {
    TestFluidInputNormalPhysicsSys::Push(bare, SwayOf(bare), {1, 0, 0}, {0, -10, 0}, {1, 3}, 1);
    FAIL() << "a line without LineWidth must be reported";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "TestFluidInputNormalPhysicsSys on Bare needs a LineWidth");
  }
}

// The push lands in currState between ticks: the next tick swaps it in and steps from it, so the
// pushed segments move off the line and the sway spreads to their neighbours.
TEST_F(SidewaysPush, APushMovesTheLineOnTheNextTicks) {
  engine::GameObject& line = SwayLine("L", 11, 10);
  LineNormalPhysics& sway = SwayOf(line);
  TestFluidInputNormalPhysicsSys::Push(line, sway, {5, 0, 0}, {0, -10, 0}, {0.5f, 0.5f}, 1);
  EXPECT_EQ(Velocities(sway), (Floats{0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
  SidewaysPass();
  // Pushed from rest: v' = e^-0.2 x 1, x' = 0.02 x v'.
  EXPECT_NEAR(sway.currState[5].x, 0.0163746f, 1e-6f);
  EXPECT_NEAR(sway.currState[5].y, 0.8187308f, 1e-5f);
  EXPECT_EQ(sway.currState[4], glm::vec2(0));
  // Each tick the sway reaches one more segment on either side, the same both ways.
  SidewaysPass();
  EXPECT_GT(sway.currState[4].x, 0.0f);
  EXPECT_EQ(sway.currState[4], sway.currState[6]);
  EXPECT_EQ(sway.currState[3], glm::vec2(0));
}

// The system pushes every swaying line of the network named by the FluidLineInput's target, once
// per Pressed event on that line, with the event's pointer.
TEST_F(SidewaysPush, EachPressedEventOnASwayingLinePushesIt) {
  engine::GameObject& user = Make("Input");
  FluidLineInput& input = user.AddComponent<FluidLineInput>();
  input.influenceRange = {1, 3};
  input.widthPadding = 1;
  Fluid1DGroupTarget& target = user.AddComponent<Fluid1DGroupTarget>();
  const auto pointer = [this](glm::vec2 at, glm::vec2 velocity) -> engine::GameObject& {
    engine::GameObject& handle = Make("Pointer");
    auto& state = handle.AddComponent<InputHandlePositionState>();
    state.position = glm::vec3(at, 0);
    state.velocity = glm::vec3(velocity, 0);
    return handle;
  };
  engine::GameObject& across = pointer({5, 0.5f}, {0, -10});
  engine::GameObject& other = pointer({5, 0}, {0, -20});
  engine::GameObject& gone = pointer({5, 0}, {0, -10});
  engine::GameObject& nowhere = pointer({NAN, 0}, {0, -10});

  engine::GameObject& pushed = SwayLine("Pushed", 11, 10);
  engine::GameObject& still = Line("NoSway", 11, 10);  // a fluid line that does not sway
  auto events = [](engine::GameObject& line) -> std::vector<InputEventData>& {
    auto* collection = line.GetComponent<InputEventCollection>();
    return (collection ? *collection : line.AddComponent<InputEventCollection>()).events;
  };
  events(pushed) = {{InputEventType::Pressed, {}, &across},
                    {InputEventType::Over, {}, &other},
                    {InputEventType::Pressed, {}, &other},
                    {InputEventType::Pressed, {}, &gone},
                    {InputEventType::Pressed, {}, &nowhere}};
  events(still) = {{InputEventType::Pressed, {}, &across}};
  engine::DestroyImmediate(gone);
  Run<LineSimulation_FindLinesSys>();

  Run<TestFluidInputNormalPhysicsSys>();  // no target yet: nothing happens
  EXPECT_TRUE(NearFloats(Velocities(SwayOf(pushed)), Floats(10, 0.0f)));
  target.targetGroup = root;
  Run<TestFluidInputNormalPhysicsSys>();
  // Two fingers: the middle one (weight 1 at cells 4-6, 0.5 at 3 and 7) and one twice as fast.
  EXPECT_TRUE(NearFloats(Velocities(SwayOf(pushed)), {0, 0, 0, 1.5f, 3, 3, 3, 1.5f, 0, 0}));
  for (const glm::vec2& c : FluidOf(still).cell) EXPECT_EQ(c, glm::vec2(20000, 0));

  // A swaying line without events to read is the scene's fault.
  engine::DestroyImmediate(*pushed.GetComponent<InputEventCollection>());
  try {
    Run<TestFluidInputNormalPhysicsSys>();
    FAIL() << "a swaying line without an InputEventCollection must be reported";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "TestFluidInputNormalPhysicsSys on Pushed needs a InputEventCollection");
  }
}

}  // namespace
}  // namespace kestrune::testing

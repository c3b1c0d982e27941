#include "lines/input/fluid_line_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "lines/fluid/fluid_1d.h"
#include "tests/lines/input/fluid_input_fixture.h"

namespace kestrune::testing {
namespace {

using Floats = std::vector<float>;

class FluidLineInputTest : public FluidInputFixture {
 protected:
  void SetUp() override {
    FluidInputFixture::SetUp();
    engine::GameObject& object = Make("Touch");
    touch = &object.AddComponent<FluidLineInput>();
    touch->influenceRange = {1, 3};
    touch->widthPadding = 1;
    object.AddComponent<Fluid1DGroupTarget>().targetGroup = root;
  }
  void Update() { FluidLineInput::Sys().OnUpdateInstance(*touch); }
  std::string UpdateError() {
    try {
      Update();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  FluidLineInput* touch = nullptr;
};

// A line of 10 cells of size 1 along +x, 2 wide, every cell moving at 1; influence full up to
// 1 along the line and gone at 3, so the cells 3 and 7 take half the pull of the cells 4-6
// around a touch at x 5, and the cells 2 and 8 are reached but not moved.
TEST_F(FluidLineInputTest, PressedPointerPullsNearCellsTowardItsVelocityAlongTheLine) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Row {
    std::string name;
    glm::vec2 position, velocity;
    bool pressed;
    float maxVelocity;
    bool close, closePressed;
    Floats velocities;
  };
  const std::vector<Row> rows = {
      {"on the middle", {5, 0}, {4, 0}, true, kInf, true, true, {1, 1, 1, 2.5f, 4, 4, 4, 2.5f, 1, 1}},
      {"on the edge: full closeness", {5, 1}, {4, 0}, true, kInf, true, true, {1, 1, 1, 2.5f, 4, 4, 4, 2.5f, 1, 1}},
      {"half the padding out: half the pull", {5, -1.5f}, {4, 0}, true, kInf, true, true,
       {1, 1, 1, 1.75f, 2.5f, 2.5f, 2.5f, 1.75f, 1, 1}},
      {"a padding beyond the edge: nothing", {5, 2}, {4, 0}, true, kInf, false, false, Floats(10, 1)},
      {"near but not pressed", {5, 0}, {4, 0}, false, kInf, true, false, Floats(10, 1)},
      {"capped at maxVelocity", {5, 0}, {6, 8}, true, 3, true, true, {1, 1, 1, 1.4f, 1.8f, 1.8f, 1.8f, 1.4f, 1, 1}},
      {"across the line: stops the flow", {5, 0}, {0, 4}, true, kInf, true, true,
       {1, 1, 1, 0.5f, 0, 0, 0, 0.5f, 1, 1}},
      {"against the line", {5, 0}, {-4, 0}, true, kInf, true, true, {1, 1, 1, -1.5f, -4, -4, -4, -1.5f, 1, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::GameObject& line = Line("Line", 11);
    Pointer(row.position, row.velocity, row.pressed);
    touch->maxVelocity = row.maxVelocity;
    touch->handleIsClose = touch->closeHandleIsPressed = true;  // stale values must not survive
    Update();
    EXPECT_EQ(touch->handleIsClose, row.close);
    EXPECT_EQ(touch->closeHandleIsPressed, row.closePressed);
    const Floats velocities = Velocities(line);
    ASSERT_EQ(velocities.size(), row.velocities.size());
    for (std::size_t k = 0; k < velocities.size(); ++k) EXPECT_NEAR(velocities[k], row.velocities[k], 1e-5) << k;
    EXPECT_EQ(Pressures(line), Floats(10, 20000));
    ClearPointers();
    network->lineObjects.clear();
    engine::DestroyImmediate(line);
  }
}

// The (6, 8) drag of length 10 capped at 3 is (1.8, 2.4); along +x that is 1.8 (row above). At
// a line end the capped drag is kept for the junctions; a touch away from both ends keeps both.
TEST_F(FluidLineInputTest, TouchReachingALineEndIsRememberedThere) {
  struct Row {
    std::string name;
    int points;
    float x;
    bool start, end;
  };
  const std::vector<Row> rows = {
      {"near the start", 11, 0.5f, true, false},
      {"in the middle", 11, 5, false, false},
      {"near the end", 11, 9.5f, false, true},
      {"a short line: both", 3, 1, true, true},
  };
  touch->maxVelocity = 3;
  const glm::vec2 sentinel{-7, -7}, capped{1.8f, 2.4f};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::GameObject& line = Line("Line", row.points);
    LineInputState& state = *line.GetComponent<LineInputState>();
    state.startInputVelocity = state.endInputVelocity = sentinel;
    Pointer({row.x, 0}, {6, 8}, true);
    Update();
    const glm::vec2 start = row.start ? capped : sentinel, end = row.end ? capped : sentinel;
    EXPECT_NEAR(state.startInputVelocity.x, start.x, 1e-5);
    EXPECT_NEAR(state.startInputVelocity.y, start.y, 1e-5);
    EXPECT_NEAR(state.endInputVelocity.x, end.x, 1e-5);
    EXPECT_NEAR(state.endInputVelocity.y, end.y, 1e-5);
    ClearPointers();
    network->lineObjects.clear();
    engine::DestroyImmediate(line);
  }
}

// Each pointer acts in turn: one finger pushes forward at x 2, another back at x 8.
TEST_F(FluidLineInputTest, TwoFingersOnOneLineBothAct) {
  touch->influenceRange = {0, 1};
  engine::GameObject& line = Line("Line", 11);
  Pointer({2, 0}, {4, 0}, true);
  Pointer({8, 0.5f}, {-4, 0}, true);
  Update();
  EXPECT_EQ(Velocities(line), (Floats{1, 1, 4, 1, 1, 1, 1, 1, -4, 1}));
}

// Lines without cells, or whose lists are not yet sized to their points, and a pointer that is
// no place yet are passed over; the lines after them still feel the touch.
TEST_F(FluidLineInputTest, LinesWithoutCellsAndPointersWithoutAPlaceAreSkipped) {
  Line("Empty", 0);
  Line("Single", 1, {5, 0});
  engine::GameObject& unsized = Line("Unsized", 11);
  unsized.GetComponent<LineWidth>()->widths.resize(3);
  engine::GameObject& line = Line("Line", 11);
  Pointer({std::nanf(""), 0}, {4, 0}, true);
  Pointer({5, 0}, {std::numeric_limits<float>::infinity(), 0}, true);
  Pointer({5, 0}, {4, 0}, true);
  ASSERT_EQ(UpdateError(), "");
  EXPECT_EQ(Velocities(unsized), Floats(10, 1));
  EXPECT_EQ(Velocities(line), (Floats{1, 1, 1, 2.5f, 4, 4, 4, 2.5f, 1, 1}));
  for (glm::vec2 cell : line.GetComponent<Fluid1D>()->cell) EXPECT_TRUE(std::isfinite(cell.y));
}

// A sharp edge (no padding) divides by nothing: inside counts fully, outside not at all; a
// single-point influence range touches only the cells at it.
TEST_F(FluidLineInputTest, ZeroPaddingAndAnEmptyInfluenceRangeAreSharp) {
  EXPECT_EQ(FluidLineInputUtils::Closeness(1, 1, 0), 1);
  EXPECT_EQ(FluidLineInputUtils::Closeness(1.001f, 1, 0), 0);
  EXPECT_EQ(FluidLineInputUtils::Influence(2, {2, 2}), 1);
  EXPECT_EQ(FluidLineInputUtils::Influence(2.001f, {2, 2}), 0);
  EXPECT_EQ(FluidLineInputUtils::Influence(0.5f, {1, 3}), 1);
  EXPECT_EQ(FluidLineInputUtils::Influence(2.5f, {1, 3}), 0.25f);
}

TEST_F(FluidLineInputTest, SceneFaultsAreNamed) {
  struct Row {
    std::string name;
    std::function<void()> fault;
    std::string message;
  };
  const std::vector<Row> rows = {
      {"a line without widths", [this] { engine::DestroyImmediate(*Line("Bare", 3).GetComponent<LineWidth>()); },
       "FluidLineInput on Bare needs a LineWidth"},
      {"a pointer without a press state",
       [this] {
         Line("Line", 3);
         engine::DestroyImmediate(*Pointer({1, 0}, {0, 0}, true).GetComponent<InputHandlePressedState>());
       },
       "needs a InputHandlePressedState"},
      {"a reversed influence range", [this] { touch->influenceRange = {3, 1}; }, "influenceRange"},
      {"a target without a network",
       [this] { touch->GetComponent<Fluid1DGroupTarget>()->targetGroup = &Make("Plain"); }, "carries no LineSimulation"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.fault();
    EXPECT_NE(UpdateError().find(row.message), std::string::npos) << UpdateError();
    // Undo: a fresh network target and range for the next row.
    ClearPointers();
    for (const auto& line : network->lineObjects)
      if (line.get()) engine::DestroyImmediate(*line.get());
    network->lineObjects.clear();
    touch->influenceRange = {1, 3};
    touch->GetComponent<Fluid1DGroupTarget>()->targetGroup = root;
  }
}

TEST_F(FluidLineInputTest, NothingHappensWithoutATargetButTheFlagsClear) {
  engine::GameObject& line = Line("Line", 11);
  Pointer({5, 0}, {4, 0}, true);
  touch->GetComponent<Fluid1DGroupTarget>()->targetGroup = nullptr;
  touch->handleIsClose = touch->closeHandleIsPressed = true;
  Update();
  EXPECT_FALSE(touch->handleIsClose);
  EXPECT_FALSE(touch->closeHandleIsPressed);
  EXPECT_EQ(Velocities(line), Floats(10, 1));
}

}  // namespace
}  // namespace kestrune::testing

#include "lines/sideways/line_normal_physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/loop/clock.h"
#include "engine/platform/jobs.h"
#include "framework/frame_tick/physics_time.h"
#include "tests/lines/sideways/sideways_fixture.h"

namespace kestrune::testing {
namespace {

NormalPhysicsLineSimulationSettings Springs(float toNext, float toZero, float damping) {
  NormalPhysicsLineSimulationSettings s;
  s.springToNext = toNext;
  s.springToZero = toZero;
  s.damping = damping;
  return s;
}

States Stepped(const States& copy, const NormalPhysicsLineSimulationSettings& settings, float dt) {
  States out(copy.size(), glm::vec2(-7));
  LineNormalPhysics::Step(copy, out, settings, dt);
  return out;
}

// One tick of 0.02 s with the defaults (2000, 100, 10) unless said; exp(-0.2) = 0.8187308.
// A chain end stands in for its missing neighbour.
TEST(LineNormalPhysicsStep, SpringChainAgainstHandValues) {
  struct Row {
    std::string name;
    States copy;
    NormalPhysicsLineSimulationSettings settings;
    States want;
  };
  const NormalPhysicsLineSimulationSettings defaults = NormalPhysicsLineSimulationSettings::Default();
  const std::vector<Row> rows = {
      // mean = 1: v' = e^-0.2 x 0.02 x -100 = -1.637; x' = 1 - 0.02 x 1.637.
      {"alone, displaced", {{1, 0}}, defaults, {{0.9672508f, -1.6374615f}}},
      {"alone, moving", {{0, 5}}, defaults, {{0.0818731f, 4.0936538f}}},
      {"at rest stays at rest", States(6, glm::vec2(0)), defaults, States(6, glm::vec2(0))},
      // The ends pull toward (0 + 1) / 2, the middle toward 0: -(100 + 2000) x 0.02 x e^-0.2.
      {"a bump spreads to both neighbours",
       {{0, 0}, {1, 0}, {0, 0}},
       defaults,
       {{0.3274923f, 16.374615f}, {0.3122662f, -34.386692f}, {0.3274923f, 16.374615f}}},
      {"an even shift feels only the spring to zero",
       {{1, 0}, {1, 0}, {1, 0}},
       Springs(2000, 0, 0),
       States(3, glm::vec2(1, 0))},
      {"no springs and no damping: it drifts", {{1, 2}}, Springs(0, 0, 0), {{1.04f, 2}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(Near(Stepped(row.copy, row.settings, 0.02f), row.want));
  }
}

// Whatever a push left in the chain (NaN, a huge speed), the states stay finite and the
// neighbours of a bad state are not spoilt.
TEST(LineNormalPhysicsStep, StatesStayFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const States copy = {{0, 0}, {nan, 0}, {0, 1e30f}, {inf, -inf}, {0, 0}};
  const States out = Stepped(copy, NormalPhysicsLineSimulationSettings::Default(), 0.02f);
  for (const glm::vec2& s : out) EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << s.x << ", " << s.y;
  EXPECT_EQ(out[1], glm::vec2(0)) << "a NaN state is brought back to rest";
}

class LineNormalPhysicsTest : public SidewaysFixture {};

// One state per segment: max(0, points - 1); growing appends zero states, shrinking keeps the
// first ones.
TEST_F(LineNormalPhysicsTest, ListsHaveOneStatePerSegment) {
  struct Row {
    int points;
    std::size_t states;
  };
  for (const Row& row : std::vector<Row>{{0, 0}, {1, 0}, {2, 1}, {5, 4}}) {
    SCOPED_TRACE(row.points);
    engine::GameObject& line = SwayLine("L", row.points, 4);
    for (const auto* list : {&SwayOf(line).prevState, &SwayOf(line).currState, &SwayOf(line).interpolatedState})
      EXPECT_EQ(list->size(), row.states);
    engine::DestroyImmediate(line);
  }
  engine::GameObject& line = SwayLine("Resized", 4, 3);
  SwayOf(line).currState = {{1, 1}, {2, 2}, {3, 3}};
  auto& positions = line.GetComponent<LinePositions>()->positions;
  positions.emplace_back(4, 0, 0);
  Run<LineNormalPhysics::InitCountFromLineSys>();
  EXPECT_EQ(SwayOf(line).currState, (States{{1, 1}, {2, 2}, {3, 3}, {0, 0}}));
  positions.resize(2);
  Run<LineNormalPhysics::InitCountFromLineSys>();
  EXPECT_EQ(SwayOf(line).currState, (States{{1, 1}}));
  EXPECT_EQ(SwayOf(line).prevState.size(), 1u);
  EXPECT_EQ(SwayOf(line).interpolatedState.size(), 1u);
}

TEST_F(LineNormalPhysicsTest, ALineWithoutPointsIsReportedAfterTheOthersAreSized) {
  engine::GameObject& line = SwayLine("Fine", 2, 1);
  line.GetComponent<LinePositions>()->positions.emplace_back(2, 0, 0);
  Line("Bare", 3, 2).AddComponent<LineNormalPhysics>();
  try {
    Run<LineNormalPhysics::InitCountFromLineSys>();
    FAIL() << "a line without LinePositions must be reported";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "LineNormalPhysics on Bare needs a LinePositions");
  }
  EXPECT_EQ(SwayOf(line).currState.size(), 2u);
}

TEST_F(LineNormalPhysicsTest, InterpolationBlendsTheLastTwoTicks) {
  engine::GameObject& line = SwayLine("A", 3, 2);
  SwayOf(line).prevState = {{4, 0}, {0, 8}};
  SwayOf(line).currState = {{8, 4}, {4, 0}};
  PhysicsTime::fixedTime = static_cast<float>(engine::Clock::time()) - 0.005f;  // a quarter of the tick on
  Run<LineNormalPhysics::InterpolateSys>();
  EXPECT_TRUE(Near(SwayOf(line).interpolatedState, {{5, 1}, {1, 6}}, 1e-3f));
}

// Each point gains its segment's sway; the end point, which has no segment, gains the sway of
// the first segment of the first open output, else the line's own last.
TEST_F(LineNormalPhysicsTest, OffsetsGainTheSwayAndTheEndFollowsTheOutput) {
  struct Row {
    std::string name;
    std::function<void(engine::GameObject& a, engine::GameObject& b)> arrange;
    float end;  // what the end point of A gains
  };
  const std::vector<Row> rows = {
      {"no output: its own last", [](auto&, auto&) {}, 3},
      {"an open output: the output's first", [](auto& a, auto& b) { Link(a, b); }, 10},
      {"a closed output counts as none",
       [](auto& a, auto& b) {
         Link(a, b);
         b.template GetComponent<ChannelOpenState>()->isInputOpen = false;
       },
       3},
      {"an output without segments: nothing more",
       [](auto& a, auto& b) {
         Link(a, b);
         b.template GetComponent<LinePositions>()->positions.resize(1);
       },
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::GameObject& a = SwayLine("A", 4, 3);
    engine::GameObject& b = SwayLine("B", 3, 2);
    row.arrange(a, b);
    Run<GraphNode::Sys>();
    Run<LineNormalPhysics::InitCountFromLineSys>();
    SwayOf(a).interpolatedState = {{1, 9}, {2, 9}, {3, 9}};
    if (!SwayOf(b).interpolatedState.empty()) SwayOf(b).interpolatedState = {{10, 9}, {20, 9}};
    OffsetsOf(a).assign(4, 0.5f);
    Run<LineNormalPhysics::AddToOffsetsSys>();
    EXPECT_EQ(OffsetsOf(a), (std::vector<float>{1.5f, 2.5f, 3.5f, 0.5f + row.end}));
    for (int i = root->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(root->GetChild(i));
  }
}

// A line without segments adds nothing, and an open output that does not sway is reported once
// every other line has its offsets.
TEST_F(LineNormalPhysicsTest, OffsetsOfLinesWithoutStatesAndOutputsThatDoNotSway) {
  engine::GameObject& single = SwayLine("Single", 1, 0);
  engine::GameObject& a = SwayLine("A", 3, 2);
  engine::GameObject& still = Line("Still", 3, 2);
  Link(single, a);
  Link(a, still);
  engine::GameObject& c = SwayLine("C", 2, 1);
  Run<GraphNode::Sys>();
  OffsetsOf(single).assign(1, 0.25f);
  SwayOf(a).interpolatedState = {{1, 0}, {2, 0}};
  SwayOf(c).interpolatedState = {{4, 0}};
  try {
    Run<LineNormalPhysics::AddToOffsetsSys>();
    FAIL() << "an open output without LineNormalPhysics must be reported";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "LineNormalPhysics on 'A': its open output 'Still' has no LineNormalPhysics");
  }
  EXPECT_EQ(OffsetsOf(single), (std::vector<float>{0.25f}));
  EXPECT_EQ(OffsetsOf(a), (std::vector<float>{1, 2, 0}));
  EXPECT_EQ(OffsetsOf(c), (std::vector<float>{4, 4}));
}

TEST_F(LineNormalPhysicsTest, ARootWithoutSettingsIsReported) {
  SwayLine("A", 3, 2);
  sideways->settingsAsset = {};
  try {
    SidewaysPass();
    FAIL() << "a root without settings must be reported";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "LineNormalSimulation on 'Network': settingsAsset is not set");
  }
}

// Two lines joined at a junction are one chain: a bump at the end of A pulls the first segment of
// B in the same tick, by the hand values of the three-state bump. Apart, B stays still.
TEST_F(LineNormalPhysicsTest, ThePassStepsAcrossAJunction) {
  struct Row {
    std::string name;
    bool linked;
    bool outputOpen;
    States a, b;
  };
  const States bumped = {{0, 0}, {1, 0}};
  const std::vector<Row> rows = {
      {"joined", true, true, {{0.3274923f, 16.374615f}, {0.3122662f, -34.386692f}},
       {{0.3274923f, 16.374615f}, {0, 0}}},
      // Alone the bump is its own right neighbour: its mean is (0 + 1) / 2.
      {"apart", false, true, {{0.3274923f, 16.374615f}, {0.6397585f, -18.012077f}}, {{0, 0}, {0, 0}}},
      {"the output's start is closed", true, false, {{0.3274923f, 16.374615f}, {0.6397585f, -18.012077f}},
       {{0, 0}, {0, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::GameObject& a = SwayLine("A", 3, 2);
    engine::GameObject& b = SwayLine("B", 3, 2);
    if (row.linked) Link(a, b);
    b.GetComponent<ChannelOpenState>()->isInputOpen = row.outputOpen;
    SwayOf(a).currState = bumped;
    SidewaysPass();
    EXPECT_TRUE(Near(SwayOf(a).currState, row.a));
    EXPECT_TRUE(Near(SwayOf(b).currState, row.b));
    EXPECT_EQ(SwayOf(a).prevState, bumped) << "the tick's input becomes the previous state";
    for (int i = root->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(root->GetChild(i));
  }
}

// A line without segments is in no group and the pass reads none of its states; the lines
// around it still sway.
TEST_F(LineNormalPhysicsTest, ThePassSkipsLinesWithoutSegments) {
  engine::GameObject& a = SwayLine("A", 3, 2);
  engine::GameObject& empty = SwayLine("Empty", 1, 0);
  engine::GameObject& b = SwayLine("B", 3, 2);
  Link(a, empty);
  Link(empty, b);
  SwayOf(a).currState = {{0, 0}, {1, 0}};
  SidewaysPass();
  EXPECT_TRUE(SwayOf(empty).currState.empty());
  EXPECT_NEAR(SwayOf(a).currState[1].x, 0.6397585f, 1e-4f);
  EXPECT_EQ(SwayOf(b).currState, States(2, glm::vec2(0)));
}

// A sway travels from line to line through a split and a merge, dies away with the damping, and
// is the same bit for bit on one thread and on eight.
TEST_F(LineNormalPhysicsTest, ChainIsTheSameOnOneAndEightThreadsAndSettles) {
  engine::GameObject& in = SwayLine("In", 101, 20);
  engine::GameObject& left = SwayLine("Left", 61, 30);
  engine::GameObject& right = SwayLine("Right", 31, 15);
  engine::GameObject& out = SwayLine("Out", 121, 24);
  Link(in, left);
  Link(in, right);
  Link(left, out);
  Link(right, out);
  const std::vector<engine::GameObject*> lines = {&in, &left, &right, &out};
  sideways->settingsAsset = SidewaysSettings(Springs(2000, 100, 1));  // lightly damped, to travel far
  auto run = [&](int threads, int ticks) {
    engine::WorkerLimit limit(threads);
    for (engine::GameObject* line : lines) {
      SwayOf(*line).currState.assign(SwayOf(*line).currState.size(), glm::vec2(0));
      SwayOf(*line).prevState = SwayOf(*line).currState;
    }
    for (std::size_t k = 60; k < 100; ++k) SwayOf(in).currState[k] = {0.5f, 3};
    for (int tick = 0; tick < ticks; ++tick) SidewaysPass();
    std::vector<States> result;
    for (engine::GameObject* line : lines) result.push_back(SwayOf(*line).currState);
    return result;
  };
  // A tick moves the sway one segment at most: 100 ticks carry it through either branch.
  const std::vector<States> one = run(1, 100);
  EXPECT_EQ(one, run(8, 100));
  float farthest = 0;
  for (const States& states : one)
    for (const glm::vec2& s : states) ASSERT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
  for (const glm::vec2& s : one[3]) farthest = std::max(farthest, std::abs(s.x));
  EXPECT_GT(farthest, 1e-3f) << "the sway reached the line after the merge";
  // Damped at 1 per second, after twenty seconds nothing is left.
  for (const States& states : run(8, 1000))
    for (const glm::vec2& s : states) ASSERT_LT(std::abs(s.x), 1e-4f);
}

// At the frame tick's 1/24 s one step of the default springs would swing a chain whose
// neighbours move against each other further every tick; split, it dies away with the damping,
// in the pass and in Step alike.
TEST_F(LineNormalPhysicsTest, AChainStaysStableAtTheFrameTickStep) {
  PhysicsTime::dt = 1 / 24.0f;
  engine::GameObject& line = SwayLine("Long", 41, 40);
  States zigzag(40);
  for (std::size_t k = 0; k < zigzag.size(); ++k) zigzag[k] = {k % 2 ? 0.1f : -0.1f, 0};
  SwayOf(line).currState = zigzag;
  States alone = zigzag;
  float largest = 0;
  for (int tick = 0; tick < 240; ++tick) {
    SidewaysPass();
    alone = Stepped(alone, NormalPhysicsLineSimulationSettings::Default(), 1 / 24.0f);
    for (const glm::vec2& s : SwayOf(line).currState) largest = std::max(largest, std::abs(s.x));
  }
  EXPECT_LE(largest, 0.2f) << "it never swings far beyond where it started";
  EXPECT_TRUE(Near(SwayOf(line).currState, States(40, glm::vec2(0)), 1e-4f));
  EXPECT_TRUE(Near(alone, States(40, glm::vec2(0)), 1e-4f));
}

}  // namespace
}  // namespace kestrune::testing

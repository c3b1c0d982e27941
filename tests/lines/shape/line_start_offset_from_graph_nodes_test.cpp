#include "lines/shape/line_start_offset_from_graph_nodes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/log.h"
#include "lines/curves/bezier_curve_3d.h"
#include "tests/lines/shape/line_shape_from_fluid_fixture.h"

namespace kestrune {
namespace {

class LineStartOffsetTest : public testing::LineShapeFromFluidFixture {
 protected:
  // A line of the given length with a LineStartOffset, marked as continuing its upstream line
  // when `connected` (the marker disabled when `connected` is false but `marker` is true).
  engine::GameObject& Channel(const std::string& name, float length, bool connected, bool marker = false) {
    engine::GameObject& line = Line(name, 3, length);
    line.AddComponent<LineStartOffset>().offset = -1;  // overwritten by every run
    if (connected || marker) line.AddComponent<BezierCurve3DConnectEndpoints>().SetEnabled(connected);
    return line;
  }
  static float OffsetOf(engine::GameObject& line) { return line.GetComponent<LineStartOffset>()->offset; }
};

// A chain A -> B -> C of lengths 2, 3, 5; the marker on an upstream line lets the walk pass it.
TEST_F(LineStartOffsetTest, AChainSumsTheMarkedLinesUpstream) {
  struct Case {
    std::string name;
    bool markA, markB;
    bool disabledMarkerOnB;
    float a, b, c;
  };
  const Case cases[] = {
      {"both marked", true, true, false, 0, 2, 5},
      {"only B marked: the walk stops before A", false, true, false, 0, 0, 3},
      {"only A marked", true, false, false, 0, 2, 0},
      {"none marked", false, false, false, 0, 0, 0},
      {"a disabled marker stops the walk", true, false, true, 0, 2, 0},
  };
  for (const Case& c : cases) {
    engine::GameObject& a = Channel("A", 2, c.markA);
    engine::GameObject& b = Channel("B", 3, c.markB, c.disabledMarkerOnB);
    engine::GameObject& cc = Channel("C", 5, false);
    Link(a, b);
    Link(b, cc);
    BuildGraph();
    Run<LineStartOffsetFromGraphNodesSys>();
    EXPECT_FLOAT_EQ(OffsetOf(a), c.a) << c.name;
    EXPECT_FLOAT_EQ(OffsetOf(b), c.b) << c.name;
    EXPECT_FLOAT_EQ(OffsetOf(cc), c.c) << c.name;
    for (engine::GameObject* line : {&a, &b, &cc}) engine::DestroyImmediate(*line);
  }
}

// W(13) -> Y(11) -> Z and X(7) -> Z, all marked: both branches of a split continue the line
// before it; at a merge the walk follows the first open input only.
TEST_F(LineStartOffsetTest, SplitsAndMergesFollowTheFirstOpenInput) {
  engine::GameObject& w = Channel("W", 13, true);
  engine::GameObject& y = Channel("Y", 11, true);
  engine::GameObject& x = Channel("X", 7, true);
  engine::GameObject& z = Channel("Z", 1, true);
  engine::GameObject& split1 = Channel("Split1", 1, false);
  engine::GameObject& split2 = Channel("Split2", 1, false);
  Link(w, y);
  Link(y, z);
  Link(x, z);
  Link(z, split1);
  Link(z, split2);

  BuildGraph();
  Run<LineStartOffsetFromGraphNodesSys>();
  const auto& inputs = z.GetComponent<GraphNode>()->openInputObjects;
  ASSERT_EQ(inputs.size(), 2u);
  const float viaFirst = inputs[0].get() == &y ? 11 + 13 : 7;
  EXPECT_FLOAT_EQ(OffsetOf(z), viaFirst);
  EXPECT_FLOAT_EQ(OffsetOf(split1), 1 + viaFirst);
  EXPECT_FLOAT_EQ(OffsetOf(split2), 1 + viaFirst);

  // Closing X at its output leaves Y the only open input; closing Y instead leaves X.
  const std::pair<engine::GameObject*, float> closings[] = {{&x, 24}, {&y, 7}};
  for (const auto& [closed, expected] : closings) {
    x.GetComponent<ChannelOpenState>()->isOutputOpen = true;
    y.GetComponent<ChannelOpenState>()->isOutputOpen = true;
    closed->GetComponent<ChannelOpenState>()->isOutputOpen = false;
    BuildGraph();
    Run<LineStartOffsetFromGraphNodesSys>();
    EXPECT_FLOAT_EQ(OffsetOf(z), expected) << closed->name() << " closed";
    EXPECT_FLOAT_EQ(OffsetOf(split2), 1 + expected) << closed->name() << " closed";
  }
}

// A -> B -> C -> A of lengths 2, 3, 5, all marked: each line sums the rest of the ring.
TEST_F(LineStartOffsetTest, ARingStopsWhenTheWalkComesBack) {
  engine::GameObject& a = Channel("A", 2, true);
  engine::GameObject& b = Channel("B", 3, true);
  engine::GameObject& c = Channel("C", 5, true);
  Link(a, b);
  Link(b, c);
  Link(c, a);
  BuildGraph();
  engine::LogCapture log;
  Run<LineStartOffsetFromGraphNodesSys>();
  EXPECT_FLOAT_EQ(OffsetOf(a), 5 + 3);
  EXPECT_FLOAT_EQ(OffsetOf(b), 2 + 5);
  EXPECT_FLOAT_EQ(OffsetOf(c), 3 + 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// S is fed by the ring P(1) <-> Q(2) without being part of it: the walk would go round for ever;
// it stops after 1001 lines (P 501 times, Q 500 times) with a warning, given once while the
// ring stays however many frames run.
TEST_F(LineStartOffsetTest, ARingUpstreamStopsAfterTheLineCap) {
  engine::GameObject& p = Channel("P", 1, true);
  engine::GameObject& q = Channel("Q", 2, true);
  engine::GameObject& s = Channel("S", 1, false);
  Link(p, q);
  Link(q, p);
  Link(p, s);
  BuildGraph();
  engine::LogCapture log;
  Run<LineStartOffsetFromGraphNodesSys>();
  Run<LineStartOffsetFromGraphNodesSys>();
  EXPECT_FLOAT_EQ(OffsetOf(s), 501 * 1 + 500 * 2);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning), std::vector<std::string>{"graph loop"});
  EXPECT_FLOAT_EQ(OffsetOf(p), 2) << "P and Q are in the ring and stop at themselves";
}

// A marked upstream line without the lists the walk needs is named; the walk ends before it
// and the other lines still get their offsets.
TEST_F(LineStartOffsetTest, AMarkedUpstreamLineWithoutLengthOrNodeIsNamed) {
  engine::GameObject& up = Channel("Up", 4, true);
  engine::GameObject& down = Channel("Down", 1, false);
  engine::GameObject& next = Channel("Next", 1, false);
  Link(up, down);
  Link(down, next);
  down.AddComponent<BezierCurve3DConnectEndpoints>();
  engine::GameObject& lone = Make("Lone");  // no GraphNode: offset 0, no fault
  lone.AddComponent<LineStartOffset>().offset = 9;
  BuildGraph();
  engine::DestroyImmediate(*up.GetComponent<LineLength>());
  const std::string error = ErrorOf([] { Run<LineStartOffsetFromGraphNodesSys>(); });
  EXPECT_NE(error.find("LineStartOffsetFromGraphNodesSys on 'Down' continues 'Up', which has no LineLength"),
            std::string::npos)
      << error;
  EXPECT_FLOAT_EQ(OffsetOf(down), 0);
  EXPECT_FLOAT_EQ(OffsetOf(next), 1) << "the walk from Next counts Down, then meets the same fault";
  EXPECT_FLOAT_EQ(lone.GetComponent<LineStartOffset>()->offset, 0);
}

}  // namespace
}  // namespace kestrune

#include "lines/graph/graph_node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "lines/base/lines_base_systems.h"
#include "lines/lines_systems.h"
#include "tests/lines/line_network_fixture.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune::testing {
namespace {

using Names = std::vector<std::string>;

Names NamesOf(const GraphNode::ObjectList& list) {
  Names names;
  for (const auto& entry : list) names.push_back(entry.get() ? entry.get()->name() : "<none>");
  return names;
}

class GraphNodeTest : public LineNetworkFixture {
 protected:
  GraphNode& Node(engine::GameObject& line) { return *line.GetComponent<GraphNode>(); }
  ChannelOpenState& Channel(engine::GameObject& line) { return *line.GetComponent<ChannelOpenState>(); }
};

// A split A -> {B, C} whose branches merge again, B -> D and C -> D, with one channel closed per
// row. Each row gives every node's derived lists: inputs, open outputs, open inputs, siblings as
// input (merge) and siblings as output (split).
TEST_F(GraphNodeTest, JunctionListsFollowTheOpenChannels) {
  struct Lists {
    Names inputs, openOutputs, openInputs, siblingsAsInput, siblingsAsOutput;
  };
  struct Row {
    std::string name;
    std::function<void(engine::GameObject& b, engine::GameObject& c)> close;
    Lists a, b, c, d;
  };
  const std::vector<Row> rows = {
      {"all open", [](auto&, auto&) {},
       {{}, {"B", "C"}, {}, {}, {}},
       {{"A"}, {"D"}, {"A"}, {"C"}, {"C"}},
       {{"A"}, {"D"}, {"A"}, {"B"}, {"B"}},
       {{"B", "C"}, {}, {"B", "C"}, {}, {}}},
      // A no longer flows into C, but C still counts A as an open input: the sides are judged
      // apart, each by the other line's flag.
      {"C closed at its input", [](auto&, auto& c) { c.template GetComponent<ChannelOpenState>()->isInputOpen = false; },
       {{}, {"B"}, {}, {}, {}},
       {{"A"}, {"D"}, {"A"}, {"C"}, {}},
       {{"A"}, {"D"}, {"A"}, {"B"}, {"B"}},
       {{"B", "C"}, {}, {"B", "C"}, {}, {}}},
      {"B closed at its output", [](auto& b, auto&) { b.template GetComponent<ChannelOpenState>()->isOutputOpen = false; },
       {{}, {"B", "C"}, {}, {}, {}},
       {{"A"}, {"D"}, {"A"}, {"C"}, {"C"}},
       {{"A"}, {"D"}, {"A"}, {}, {"B"}},
       {{"B", "C"}, {}, {"C"}, {}, {}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::GameObject& a = Line("A", 3, 2);
    engine::GameObject& b = Line("B", 3, 2);
    engine::GameObject& c = Line("C", 3, 2);
    engine::GameObject& d = Line("D", 3, 2);
    Link(a, b);
    Link(a, c);
    Link(b, d);
    Link(c, d);
    row.close(b, c);
    Run<GraphNode::Sys>();
    const std::pair<engine::GameObject*, const Lists*> expected[] = {{&a, &row.a}, {&b, &row.b}, {&c, &row.c}, {&d, &row.d}};
    for (const auto& [line, lists] : expected) {
      SCOPED_TRACE(line->name());
      const GraphNode& node = Node(*line);
      EXPECT_EQ(NamesOf(node.inputObjects), lists->inputs);
      EXPECT_EQ(NamesOf(node.openOutputObjects), lists->openOutputs);
      EXPECT_EQ(NamesOf(node.openInputObjects), lists->openInputs);
      EXPECT_EQ(NamesOf(node.openSiblingsAsInput), lists->siblingsAsInput);
      EXPECT_EQ(NamesOf(node.openSiblingsAsOutput), lists->siblingsAsOutput);
    }
    for (engine::GameObject* line : {&a, &b, &c, &d}) engine::DestroyImmediate(*line);
  }
}

// Siblings are gathered from the last open neighbour to the first, and a run rebuilds every
// list from scratch instead of adding to the last run's.
TEST_F(GraphNodeTest, SiblingsComeFromTheLastNeighbourFirstAndRunsDoNotAccumulate) {
  engine::GameObject& p = Line("P", 2, 1);
  engine::GameObject& q = Line("Q", 2, 1);
  engine::GameObject& t = Line("T", 2, 1);
  engine::GameObject& r = Line("R", 2, 1);
  engine::GameObject& s = Line("S", 2, 1);
  Link(p, r);
  Link(p, s);
  Link(q, s);
  Link(t, r);
  for (int run = 0; run < 3; ++run) Run<GraphNode::Sys>();
  EXPECT_EQ(NamesOf(Node(p).openSiblingsAsInput), (Names{"Q", "T"}));
  EXPECT_EQ(NamesOf(Node(r).inputObjects), (Names{"P", "T"}));
  EXPECT_EQ(NamesOf(Node(r).openSiblingsAsOutput), (Names{"S"}));
  EXPECT_EQ(NamesOf(Node(s).openSiblingsAsOutput), (Names{"R"}));
}

// A destroyed output leaves the authored list and every derived list at the next run; a
// disabled node is not rebuilt, and nothing is appended to its lists meanwhile.
TEST_F(GraphNodeTest, DestroyedOutputsArePrunedAndDisabledNodesLeftAlone) {
  engine::GameObject& a = Line("A", 2, 1);
  engine::GameObject& b = Line("B", 2, 1);
  engine::GameObject& c = Line("C", 2, 1);
  Link(a, b);
  Link(a, c);
  Run<GraphNode::Sys>();
  engine::DestroyImmediate(b);
  Node(c).SetEnabled(false);
  for (int run = 0; run < 3; ++run) Run<GraphNode::Sys>();
  EXPECT_EQ(NamesOf(Node(a).outputObjects), (Names{"C"}));
  EXPECT_EQ(NamesOf(Node(a).openOutputObjects), (Names{"C"}));
  EXPECT_EQ(NamesOf(Node(a).openSiblingsAsInput), Names{});
  EXPECT_EQ(NamesOf(Node(c).inputObjects), (Names{"A"}));  // from the run before it was disabled
}

// Scene faults stop the run with a message naming the lines; a loop is reported once the lists
// are built, so the network stays usable while the error is logged.
TEST_F(GraphNodeTest, MissingChannelsAndLoopsAreReported) {
  engine::GameObject& a = Line("A", 2, 1);
  engine::GameObject& b = Line("B", 2, 1);
  engine::GameObject& c = Line("C", 2, 1);
  Link(a, b);
  Link(b, c);
  Link(c, b);
  try {
    Run<GraphNode::Sys>();
    FAIL() << "a loop must be reported";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("GraphNode on 'C': outputObjects[0] 'B'"), std::string::npos) << e.what();
  }
  EXPECT_EQ(NamesOf(Node(b).inputObjects), (Names{"A", "C"}));
  EXPECT_EQ(NamesOf(Node(c).openSiblingsAsOutput), Names{});

  engine::GameObject& bare = Make("Bare");
  bare.AddComponent<GraphNode>();
  Node(a).outputObjects.emplace_back(&bare);
  Node(c).outputObjects.clear();
  try {
    Run<GraphNode::Sys>();
    FAIL() << "a member without ChannelOpenState must be reported";
  } catch (const engine::MissingReferenceError& e) {
    EXPECT_EQ(std::string(e.what()), "GraphNode on 'A': 'Bare' in outputObjects has no ChannelOpenState");
  }
}

class GraphNodeFile : public SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterLinesBaseComponents();
    RegisterLinesComponents();
  }
};

// A line that lists itself as an output is refused with the file, object and field.
TEST_F(GraphNodeFile, ALineFlowingIntoItselfIsRefused) {
  Write(R"({"scene": "test", "objects": [
    {"id": 1, "name": "A", "components": [{"type": "ChannelOpenState"}, {"type": "GraphNode", "outputObjects": [{"ref": 2}, {"ref": 1}]}]},
    {"id": 2, "name": "B", "components": [{"type": "ChannelOpenState"}, {"type": "GraphNode"}]}]})");
  try {
    Load();
    FAIL() << "the scene must be refused";
  } catch (const engine::AssetFileError& e) {
    const std::string message = e.what();
    for (const char* part : {"scenes/test.json", "A", "GraphNode", "outputObjects", "outputObjects[1] is the line itself"})
      EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
  }
}

}  // namespace
}  // namespace kestrune::testing

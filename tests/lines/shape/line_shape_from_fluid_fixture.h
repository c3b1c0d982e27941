#pragma once

#include <glm/vec2.hpp>

#include <exception>
#include <string>
#include <vector>

#include "lines/base/line_lists.h"
#include "lines/graph/graph_node.h"
#include "tests/lines/line_network_fixture.h"
#include "tests/lines/shape/line_shape_fixture.h"

namespace kestrune::testing {

using Cells = std::vector<glm::vec2>;

// Lines of a hand-built network whose cells, widths and offsets the tests set directly.
class LineShapeFromFluidFixture : public LineNetworkFixture {
 protected:
  // A line of `points` points spread over `length` with zero widths and offsets, its cells all
  // at `pressure`.
  engine::GameObject& FluidLine(const std::string& name, int points, float pressure = 20000, float length = 1) {
    engine::GameObject& line = Line(name, points, length, {pressure, 0});
    line.AddComponent<LineWidth>().widths.assign(static_cast<std::size_t>(points), 0.0f);
    line.AddComponent<LineNormalOffsets>().normalOffsets.assign(static_cast<std::size_t>(points), 0.0f);
    return line;
  }
  // Sets the pressures of a line's interpolated cells, one per cell.
  static void Pressures(engine::GameObject& line, const Floats& pressures) {
    auto& cells = FluidOf(line).interpolatedCell;
    cells.clear();
    for (float p : pressures) cells.emplace_back(p, 0);
  }
  // The graph's open lists, as the base line block leaves them. A ring is reported by a throw
  // after the lists are built; the ring tests want the lists, so the report is dropped here.
  static void BuildGraph() {
    try {
      Run<GraphNode::Sys>();
    } catch (const std::exception&) {
    }
  }
  static Floats& Widths(engine::GameObject& line) { return line.GetComponent<LineWidth>()->widths; }
  static Floats& Offsets(engine::GameObject& line) { return line.GetComponent<LineNormalOffsets>()->normalOffsets; }

  // The message of what fn throws, empty when it throws nothing.
  template <class F>
  static std::string ErrorOf(F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
};

}  // namespace kestrune::testing

/*
 * Builds a view of the fluid cells that a line's points read, with one extra cell for the end
 * point, taken from the next line where possible.
 */
#include "lines/shape/line_end_cells.h"

#include <algorithm>

#include "lines/fluid/fluid_1d.h"
#include "lines/graph/graph_node.h"

namespace kestrune {

int LineEndCells::PointsWithCells(int points) const {
  return cellCount > 0 ? std::min(points, cellCount + 1) : 0;
}

LineEndCells LineEndCellsOf(const Fluid1D& fluid, const GraphNode& node) {
  LineEndCells ends;
  // Borrowed, not copied: the view is valid only until the fluid's interpolatedCell is resized or
  // destroyed.
  ends.cells = fluid.interpolatedCell.data();
  ends.cellCount = static_cast<int>(fluid.interpolatedCell.size());
  if (ends.cellCount == 0) return ends;
  ends.outCell = fluid.interpolatedCell.back();
  if (node.openOutputObjects.empty()) return ends;
  if (const engine::GameObject* next = node.openOutputObjects.front().get())
    if (const Fluid1D* nextFluid = next->GetComponent<Fluid1D>(); nextFluid && !nextFluid->interpolatedCell.empty())
      ends.outCell = nextFluid->interpolatedCell.front();
  return ends;
}

}  // namespace kestrune

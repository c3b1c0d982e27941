#pragma once

#include <glm/vec2.hpp>

namespace kestrune {

class Fluid1D;
class GraphNode;

// Where the end point of a line reads its fluid: a line of N points has N - 1 cells, so point i
// reads cell i and the end point (i == N - 1) reads the out cell.
struct LineEndCells {
  const glm::vec2* cells = nullptr;  // the line's interpolated cells
  int cellCount = 0;                 // 0: the line has no cells and no out cell
  glm::vec2 outCell{};               // read by the end point

  // The cell of point i; valid for i <= cellCount.
  glm::vec2 At(int i) const { return i < cellCount ? cells[i] : outCell; }
  // How many of `points` points have a cell to read: none without cells, else at most
  // cellCount + 1 (points beyond a longer list are left alone).
  int PointsWithCells(int points) const;
};

// The out cell is the first interpolated cell of the first open output, or the line's own last
// interpolated cell when there is no open output (or it is gone, or has no fluid cells).
LineEndCells LineEndCellsOf(const Fluid1D& fluid, const GraphNode& node);

}  // namespace kestrune

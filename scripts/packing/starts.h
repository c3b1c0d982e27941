#pragma once

// Starting configurations for the packing tool: crystalline arrangements that are already
// close to the best packings at large counts, and random ones that let small counts find
// irregular optima. Every start is overlap-free and returns its free half size.

#include <vector>

#include "engine/platform/random.h"
#include "scripts/packing/relax.h"

namespace kestrune::packing {

struct Start {
  std::vector<double> xy;
  double h = 0;
};

// The n points of a touching hexagonal lattice, shifted by (u, v) cells, nearest to the
// centre of a circle.
Start HexInCircle(int n, double u, double v);

// The best few hexagonal lattice shifts for n circles in a circle (smallest enclosing radius).
std::vector<Start> BestHexInCircle(int n, int keep);

// Rows of touching circles filling a square: shifted rows (equal or alternately one-less
// counts, spread from hexagonal toward a turned square grid until width and height match) or
// a square grid, for every row count. The `keep` arrangements needing the smallest square,
// with the surplus taken off the last row or one off the end of each of the first rows.
std::vector<Start> BestRowsInSquare(int n, int keep);

// Uniformly scattered circles relaxed apart in a loose container.
Start RandomScatter(Shape shape, int n, engine::Rng& rng, Relaxer& relaxer);

// One more circle, placed at the emptiest spot found by sampling, then relaxed in a container
// grown just enough to take it.
Start WithOneMore(Shape shape, const std::vector<double>& xy, double h, engine::Rng& rng, Relaxer& relaxer);

// One circle fewer: drops the circle farthest out (the one holding the container open).
Start WithOneFewer(Shape shape, const std::vector<double>& xy, engine::Rng& rng);

}  // namespace kestrune::packing

#pragma once

// Starting configurations for the packing tool: crystalline arrangements that are already
// close to the best packings at large counts, and random ones that let small counts find
// irregular optima. Every seed is overlap-free and returns its free half size.

#include <vector>

#include "engine/platform/random.h"
#include "scripts/packing/relax.h"

namespace kestrune::packing {

struct Seed {
  std::vector<double> xy;
  double h = 0;
};

// The n points of a touching hexagonal lattice, shifted by (u, v) cells, nearest to the
// centre of a circle.
Seed HexInCircle(int n, double u, double v);

// The best few hexagonal lattice shifts for n circles in a circle (smallest enclosing radius).
std::vector<Seed> BestHexInCircle(int n, int keep);

// Rows of touching circles filling a square: hexagonal rows (alternate rows shifted by one
// radius, with equal or one-less counts) or a square grid, for every row count; the `keep`
// arrangements needing the smallest square, with surplus circles taken off the last row.
std::vector<Seed> BestRowsInSquare(int n, int keep);

// Uniformly scattered circles relaxed apart in a loose container.
Seed RandomSeed(Shape shape, int n, engine::Rng& rng, Relaxer& relaxer);

// One more circle, placed at the emptiest spot found by sampling, then relaxed in a container
// grown just enough to take it.
Seed WithOneMore(Shape shape, const std::vector<double>& xy, double h, engine::Rng& rng, Relaxer& relaxer);

// One circle fewer: drops the circle farthest out (the one holding the container open).
Seed WithOneFewer(Shape shape, const std::vector<double>& xy, engine::Rng& rng);

}  // namespace kestrune::packing

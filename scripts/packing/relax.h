#pragma once

// Overlap relaxation of unit circles inside a circle or a square container, the core of the
// packing table tool. Positions are in units of the circle radius; the container is centred
// on the origin and described by its "free half size" h: the largest distance from the
// origin a circle centre may have (circle container, radius h + 1) or the largest |x| and |y|
// (square container, side 2 (h + 1)).

#include <vector>

namespace kestrune::packing {

enum class Shape { Circle, Square };

// Container size (circle radius or square side) for a free half size.
double SizeFromHalf(Shape shape, double h);
double HalfFromSize(Shape shape, double size);

// The smallest container size that provably holds the circles at `xy` (x0, y0, x1, y1, ...):
// positions are scaled about the centre until no two circles overlap, then the container is
// fitted around them. Independent of any solver tolerance.
double ExactSize(Shape shape, const std::vector<double>& xy);

class Relaxer {
 public:
  explicit Relaxer(Shape shape) : shape_(shape) {}

  // Minimises the overlap energy of the circles at `xy` inside half size h with L-BFGS.
  // True when every overlap vanished (energy below a tolerance far under the table's
  // precision); false when the circles jammed or the iteration budget ran out.
  bool Relax(std::vector<double>& xy, double h, int maxIterations);

  // Squeezes the container around a non-overlapping configuration for as long as the
  // circles can be relaxed into the smaller one. Returns the final half size; `xy` holds
  // the matching configuration.
  double Compress(std::vector<double>& xy, double h, int iterationsPerStep, double minStep);

  // Energy and gradient (grad may be null) of overlaps between circles and with the wall.
  double Energy(const std::vector<double>& xy, double h, std::vector<double>* grad);

 private:
  void BuildCells(const std::vector<double>& xy, double h);

  Shape shape_;
  int cellsPerSide_ = 0;
  double cellOrigin_ = 0;
  std::vector<int> cellStart_;
  std::vector<int> cellItems_;
  std::vector<int> cellOf_;
};

}  // namespace kestrune::packing

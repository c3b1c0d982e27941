#pragma once

namespace kestrune {

class RectanglePacking {
 public:
  // Circles of this radius in a w x h rectangle, estimated from the area and the density of
  // the hexagonal packing (0.9068997); not rounded. 0 for circles without a positive size.
  static float GetTriangularPackingEstimatedCount(float w, float h, float radius);
};

}  // namespace kestrune

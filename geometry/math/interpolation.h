#pragma once

namespace kestrune {

class Interpolation {
 public:
  // Smoothstep: value clamped to [0, 1], eased with t * t * (3 - 2t), then lerped.
  static float Hermite(float start, float end, float value);
};

}  // namespace kestrune

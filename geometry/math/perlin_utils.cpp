/*
 * Turns glm's Perlin noise into a scalar and a 2D vector.
 */
#include "geometry/math/perlin_utils.h"

#include <cmath>
#include <glm/gtc/noise.hpp>

namespace kestrune {
namespace {

// NaN needs its own test because it compares false with the limit.
float Sanitised(float v) { return std::isnan(v) || std::fabs(v) > 1e8f ? 0.0f : v; }

}  // namespace

float PerlinUtils::Noise(float x, float y) { return 0.5f * (glm::perlin(glm::vec2(x, y)) + 1.0f); }

glm::vec2 PerlinUtils::GetVector2(glm::vec2 pos) {
  // Undoes the shift made by Noise. Where pos.x equals pos.y, both components are equal.
  float x = 2.0f * Noise(pos.x, pos.y) - 1.0f;
  float y = 2.0f * Noise(pos.y, pos.x) - 1.0f;
  return {Sanitised(x), Sanitised(y)};
}

}  // namespace kestrune

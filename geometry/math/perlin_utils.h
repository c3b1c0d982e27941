#pragma once

#include <glm/vec2.hpp>

namespace kestrune {

class PerlinUtils {
 public:
  // Smooth 2D Perlin noise with values in about [0, 1] (glm's classic noise, which spans
  // about [-1, 1], moved and halved).
  static float Noise(float x, float y);
  // A noise vector with components in about [-1, 1]: x from noise(pos.x, pos.y), y from the
  // swapped lookup noise(pos.y, pos.x). A component that is not a number or whose
  // magnitude exceeds 1e8 is replaced by 0.
  static glm::vec2 GetVector2(glm::vec2 pos);
};

}  // namespace kestrune

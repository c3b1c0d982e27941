#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/files/field_set.h"

namespace kestrune {

// How a pressed pointer's touch circle grows and shrinks. With the defaults the circle has
// radius 0 and acts as a point query.
struct TouchSettings {
  float touchGrowTime = 0.5f;    // seconds from min to max radius while pressed
  float touchShrinkTime = 0.3f;  // seconds from max to min radius after release
  float maxTouchRadius = 0;      // world units
  float minTouchRadius = 0;      // world units
  glm::vec2 offset{0.0f};        // world units, from the pointer to the circle's centre

  static TouchSettings Default() { return {}; }
  static void DescribeFields(engine::FieldSet<TouchSettings>& f);
};

// A plane given by its normal and its signed distance: points p with dot(normal, p) + distance = 0.
struct InputPlane {
  glm::vec3 normal{0.0f, 0.0f, 1.0f};
  float distance = 0;
};

// Bit n: collision layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kEverything = ~LayerMask{0};

}  // namespace kestrune

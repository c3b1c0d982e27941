#pragma once

#include <glm/vec3.hpp>

namespace kestrune {

// An axis-aligned 3D box (the world bounds of a renderer or collider): centre and half size.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
};

}  // namespace kestrune

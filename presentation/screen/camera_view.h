#pragma once

#include <glm/vec2.hpp>

namespace kestrune {

struct CameraViewUtils {
  // The size in world units of the bounding box of the first camera group's viewport
  // rectangle. Throws naming `neededBy` when the scene has no camera group or it no viewport.
  static glm::vec2 ViewSize(const char* neededBy);
};

}  // namespace kestrune

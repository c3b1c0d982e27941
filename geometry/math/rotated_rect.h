#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "geometry/math/rectangle.h"

namespace kestrune {

// A rectangle in its own frame, placed in the world by a rotation about z and a translation
// (scale 1). The camera's view rectangle is one.
struct RotatedRect {
  Rectangle rectangle;     // in the local frame
  glm::vec2 origin{0.0f};  // world position of the local origin
  float rotation = 0;      // degrees, counter-clockwise

  // Local to world: translate(origin) * rotate(rotation about z).
  glm::mat4 transform() const;
  glm::mat4 transformInverse() const;
  // The local rectangle's centre in the world.
  glm::vec2 center() const;
  // Axis-aligned, of the local rectangle's width and height, centred on center(). The
  // rotation neither swaps nor enlarges it: world rectangles of the screen rely on that.
  Rectangle boundsRect() const;

  bool operator==(const RotatedRect&) const = default;

  template <class Fields>
  static void DescribeFields(Fields& f) {
    f.Add("rectangle", &RotatedRect::rectangle)
        .Add("origin", &RotatedRect::origin)
        .Add("rotation", &RotatedRect::rotation);
  }
};

}  // namespace kestrune

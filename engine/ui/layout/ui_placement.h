#pragma once

#include <glm/vec2.hpp>

namespace kestrune::engine {

class Transform;

// Where an element's laid-out rectangle finally stands in its canvas: the 2D affine map from
// laid-out canvas units (the rectangles that anchors, layout groups and fitters give) to drawn
// canvas units, made of each transform's local x/y scale and rotation about its pivot, composed
// down the hierarchy. Only x and y take part: a z scale of 0 leaves an element as it was.
struct UIPlacement {
  // The images of the unit x and y axes, and where the origin goes.
  glm::vec2 axisX{1.0f, 0.0f};
  glm::vec2 axisY{0.0f, 1.0f};
  glm::vec2 offset{0.0f};

  // The transform's local scale (x, y) and rotation (seen from the front) applied about `pivot`.
  static UIPlacement About(const Transform& transform, glm::vec2 pivot);

  glm::vec2 Apply(glm::vec2 p) const { return axisX * p.x + axisY * p.y + offset; }
  // This placement after `inner`: inner's result placed by this one.
  UIPlacement operator*(const UIPlacement& inner) const;
  // A placement that folds the rectangle onto a line or a point (a 0 scale), or that
  // overflowed, draws nothing and is never hit.
  bool degenerate() const;
  // The map back from drawn to laid-out units; false (and `out` untouched) when degenerate.
  bool Invert(UIPlacement& out) const;
};

}  // namespace kestrune::engine

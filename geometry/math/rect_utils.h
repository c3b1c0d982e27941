#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "geometry/math/bounds.h"
#include "geometry/math/padding.h"
#include "geometry/math/rectangle.h"
#include "geometry/math/rotated_rect.h"

namespace kestrune {

// Operations on axis-aligned and rotated rectangles. Reference arguments are changed in
// place; world points are the (x, y) of 3D positions.
class RectUtils {
 public:
  // Grows the local rectangle by e on every side.
  static void Expand(RotatedRect& rect, float e);
  static void Expand(Rectangle& rect, float e);
  static void Expand(Rectangle& rect, glm::vec2 e);
  static void Expand(Rectangle& rect, const Padding& p);
  // Each minimum becomes the smaller and each maximum the larger of the two rectangles'.
  static void EncapsulateRect(Rectangle& rect, const Rectangle& rect2);
  static void EncapsulatePoint(Rectangle& rect, glm::vec2 point);
  // The world point is taken into the local frame, then the local rectangle grows to it.
  static void EncapsulatePoint(RotatedRect& rect, glm::vec2 point);
  // insideRect moved (x first, then y) to lie within outsideRect, or given the outside
  // extent on an axis where it is at least as large.
  static Rectangle KeepInside(const Rectangle& insideRect, const Rectangle& outsideRect);
  static void ScaleAroundCenter(Rectangle& rect, float s);
  // Width times scale.x and height times scale.y about the unchanged centre; scale.z ignored.
  static void ScaleAroundCenter(Rectangle& rect, glm::vec3 scale);
  // The box's x/y extent.
  static Rectangle GetRect(const Bounds& bounds);
  // padding 0 gives a zero-size rectangle at the point, which contains nothing.
  static Rectangle AroundPoint(glm::vec2 point, float padding);
  static Rectangle AroundPoint(glm::vec2 point, const Padding& padding);
  // (0, 0) is the minimum corner, (1, 1) the maximum; values beyond reach outside.
  static glm::vec2 NormalizedToPointUnclamped(const Rectangle& rect, glm::vec2 n);
  // The same point with z 0 (n.z ignored).
  static glm::vec3 NormalizedToPointUnclamped(const Rectangle& rect, glm::vec3 n);
  // The part of rect that normalizedPart covers in rect's normalised coordinates.
  static Rectangle GetNormalizedPartUnclamped(const Rectangle& rect, const Rectangle& normalizedPart);
};

}  // namespace kestrune

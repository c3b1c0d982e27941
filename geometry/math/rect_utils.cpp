/*
 * Rebuilds rectangles that are stored as a position plus a size. Growing, encapsulating and
 * normalised-part functions work out the new minimum and maximum corners and hand them to
 * MinMaxRect, which derives the size again, while KeepInside and ScaleAroundCenter work on
 * position and size directly. Overloads for a RotatedRect change its local rectangle and leave
 * origin and rotation alone. Nothing here rejects or repairs a negative size.
 */
#include "geometry/math/rect_utils.h"

#include <algorithm>
#include <glm/vec4.hpp>

namespace kestrune {
namespace {

// One axis of KeepInside: position and length of the inside rectangle on that axis.
void KeepInsideAxis(float& position, float& length, float outsidePosition, float outsideLength) {
  // The comparison is strict, so an equal length takes the other branch and lands exactly on the
  // outside extent.
  if (length < outsideLength) {
    position = std::max(position, outsidePosition);
    // With position 8 and length 4 inside 0 to 10, the end 12 is past 10 and the position becomes
    // 6. Because the length is smaller than the outside one, this shift cannot push the start
    // below the outside minimum again.
    if (position + length > outsidePosition + outsideLength)
      position = outsidePosition + outsideLength - length;
  } else {
    position = outsidePosition;
    length = outsideLength;
  }
}

}  // namespace

void RectUtils::Expand(RotatedRect& rect, float e) { Expand(rect.rectangle, e); }

void RectUtils::Expand(Rectangle& rect, float e) { Expand(rect, glm::vec2(e, e)); }

// A negative e shrinks, and too much of it swaps the corners: x 0, width 4 and e.x -3 give a
// minimum of 3, a maximum of 1 and a width of -2.
void RectUtils::Expand(Rectangle& rect, glm::vec2 e) {
  rect = Rectangle::MinMaxRect(rect.xMin() - e.x, rect.yMin() - e.y, rect.xMax() + e.x, rect.yMax() + e.y);
}

void RectUtils::Expand(Rectangle& rect, const Padding& p) {
  rect = Rectangle::MinMaxRect(rect.xMin() - p.left, rect.yMin() - p.bottom, rect.xMax() + p.right,
                               rect.yMax() + p.top);
}

// A zero-size rectangle still counts as a point, so starting from a default Rectangle keeps (0, 0)
// in the result.
void RectUtils::EncapsulateRect(Rectangle& rect, const Rectangle& rect2) {
  rect = Rectangle::MinMaxRect(std::min(rect.xMin(), rect2.xMin()), std::min(rect.yMin(), rect2.yMin()),
                               std::max(rect.xMax(), rect2.xMax()), std::max(rect.yMax(), rect2.yMax()));
}

// A point that becomes the new maximum lies on the edge, and Contains still answers false for it
// because maxima are exclusive.
void RectUtils::EncapsulatePoint(Rectangle& rect, glm::vec2 point) {
  rect = Rectangle::MinMaxRect(std::min(rect.xMin(), point.x), std::min(rect.yMin(), point.y),
                               std::max(rect.xMax(), point.x), std::max(rect.yMax(), point.y));
}

void RectUtils::EncapsulatePoint(RotatedRect& rect, glm::vec2 point) {
  // The w of 1 makes the translation apply, so the point is taken relative to the origin as well
  // as rotated back.
  glm::vec4 local = rect.transformInverse() * glm::vec4(point, 0.0f, 1.0f);
  EncapsulatePoint(rect.rectangle, glm::vec2(local.x, local.y));
}

Rectangle RectUtils::KeepInside(const Rectangle& insideRect, const Rectangle& outsideRect) {
  Rectangle result = insideRect;
  KeepInsideAxis(result.x, result.width, outsideRect.x, outsideRect.width);
  KeepInsideAxis(result.y, result.height, outsideRect.y, outsideRect.height);
  return result;
}

void RectUtils::ScaleAroundCenter(Rectangle& rect, float s) {
  ScaleAroundCenter(rect, glm::vec3(s, s, 0.0f));
}

void RectUtils::ScaleAroundCenter(Rectangle& rect, glm::vec3 scale) {
  glm::vec2 center = rect.center();
  glm::vec2 size(rect.width * scale.x, rect.height * scale.y);
  // Half the new size is taken off the old centre: x 2 and width 4 scaled by 2 have centre 4 and
  // become x 0, width 8.
  rect = Rectangle(center - size / 2.0f, size);
}

Rectangle RectUtils::GetRect(const Bounds& bounds) {
  glm::vec3 lo = bounds.min(), hi = bounds.max();
  return Rectangle::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Rectangle RectUtils::AroundPoint(glm::vec2 point, float padding) {
  return Rectangle::MinMaxRect(point.x - padding, point.y - padding, point.x + padding, point.y + padding);
}

Rectangle RectUtils::AroundPoint(glm::vec2 point, const Padding& padding) {
  return Rectangle::MinMaxRect(point.x - padding.left, point.y - padding.bottom, point.x + padding.right,
                               point.y + padding.top);
}

glm::vec2 RectUtils::NormalizedToPointUnclamped(const Rectangle& rect, glm::vec2 n) {
  return {rect.xMin() + (rect.xMax() - rect.xMin()) * n.x, rect.yMin() + (rect.yMax() - rect.yMin()) * n.y};
}

glm::vec3 RectUtils::NormalizedToPointUnclamped(const Rectangle& rect, glm::vec3 n) {
  return glm::vec3(NormalizedToPointUnclamped(rect, glm::vec2(n.x, n.y)), 0.0f);
}

// Both corners are mapped separately: a part from 0.25 to 0.75 of a rectangle with x 10 and width
// 8 runs from 12 to 16.
Rectangle RectUtils::GetNormalizedPartUnclamped(const Rectangle& rect, const Rectangle& normalizedPart) {
  glm::vec2 lo = NormalizedToPointUnclamped(rect, normalizedPart.min());
  glm::vec2 hi = NormalizedToPointUnclamped(rect, normalizedPart.max());
  return Rectangle::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace kestrune

#pragma once

#include <glm/vec2.hpp>

namespace kestrune {

// Axis-aligned rectangle {x, y, width, height}: xMin = x, xMax = x + width, likewise on y.
// Built from corners it may have a negative size; nothing normalises it.
struct Rectangle {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  Rectangle() = default;
  Rectangle(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  Rectangle(glm::vec2 position, glm::vec2 size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  // width = xMax - xMin and height = yMax - yMin, negative when the corners are swapped.
  static Rectangle MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {xMin(), yMin()}; }
  glm::vec2 max() const { return {xMax(), yMax()}; }
  glm::vec2 position() const { return {x, y}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width / 2, y + height / 2}; }

  // Setting one bound keeps the opposite one where it was.
  void SetXMin(float v) {
    width = xMax() - v;
    x = v;
  }
  void SetYMin(float v) {
    height = yMax() - v;
    y = v;
  }
  void SetXMax(float v) { width = v - x; }
  void SetYMax(float v) { height = v - y; }
  void SetMinMax(glm::vec2 minCorner, glm::vec2 maxCorner) {
    *this = MinMaxRect(minCorner.x, minCorner.y, maxCorner.x, maxCorner.y);
  }

  // Minimum-inclusive and maximum-exclusive on both axes, so rectangles that share an edge
  // never both contain a point on it.
  bool Contains(glm::vec2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }

  bool operator==(const Rectangle&) const = default;

  template <class Fields>
  static void DescribeFields(Fields& f) {
    f.Add("x", &Rectangle::x).Add("y", &Rectangle::y);
    f.Add("width", &Rectangle::width).Add("height", &Rectangle::height);
  }
};

}  // namespace kestrune

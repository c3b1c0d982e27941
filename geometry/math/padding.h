#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "geometry/math/rectangle.h"

namespace kestrune {

// Four margins by which a rectangle grows: top toward +y, bottom toward -y, left toward -x,
// right toward +x.
struct Padding {
  float top = 0;
  float bottom = 0;
  float left = 0;
  float right = 0;

  static const Padding zero;

  // "top: {top}, bottom: {bottom}, left: {left}, right: {right}".
  std::string ToString() const;

  // Margin by margin.
  Padding operator*(const Padding& other) const {
    return {top * other.top, bottom * other.bottom, left * other.left, right * other.right};
  }
  bool operator==(const Padding&) const = default;

  template <class Fields>
  static void DescribeFields(Fields& f) {
    f.Add("top", &Padding::top)
        .Add("bottom", &Padding::bottom)
        .Add("left", &Padding::left)
        .Add("right", &Padding::right);
  }
};

inline constexpr Padding Padding::zero{};

class PaddingUtils {
 public:
  // The margins of the rectangle around its pivot point (pivot normalised: (0, 0) is the
  // minimum corner): top = (1 - pivot.y) height, bottom = pivot.y height, and so on.
  static Padding GetPaddingFromPivot(const Rectangle& rect, glm::vec2 pivot);
  // Half the size on each side.
  static Padding GetPadding(glm::vec2 size);
};

}  // namespace kestrune

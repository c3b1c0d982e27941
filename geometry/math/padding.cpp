/*
 * Formats paddings and derives them from a rectangle's size.
 */
#include "geometry/math/padding.h"

#include <fmt/format.h>

namespace kestrune {

std::string Padding::ToString() const {
  return fmt::format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "top", top, "bottom", bottom, "left", left,
                     "right", right);
}

Padding PaddingUtils::GetPaddingFromPivot(const Rectangle& rect, glm::vec2 pivot) {
  // Follows the member order top, bottom, left, right. A 10 by 4 rectangle with pivot (0.25, 0.5)
  // gives 2, 2, 2.5 and 7.5.
  return {(1.0f - pivot.y) * rect.height, pivot.y * rect.height, pivot.x * rect.width,
          (1.0f - pivot.x) * rect.width};
}

Padding PaddingUtils::GetPadding(glm::vec2 size) { return {size.y / 2, size.y / 2, size.x / 2, size.x / 2}; }

}  // namespace kestrune

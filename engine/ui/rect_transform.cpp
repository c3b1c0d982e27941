#include "engine/ui/rect_transform.h"

#include <glm/common.hpp>

#include "engine/core/fields.h"

namespace kestrune::engine {

void RectTransform::DescribeFields(FieldSet<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::anchorMin, {0, 1})
      .Add("anchorMax", &RectTransform::anchorMax, {0, 1})
      .Add("pivot", &RectTransform::pivot, {-10, 10})
      .Add("sizeDelta", &RectTransform::sizeDelta, {-1e6, 1e6})
      .Add("anchoredPosition", &RectTransform::anchoredPosition, {-1e6, 1e6});
}

RectTransform::Rect RectTransform::LocalRect(glm::vec2 parentSize) const {
  const glm::vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
  return {-pivot * size, size};
}

glm::vec2 RectTransform::PivotIn(const Rect& parent) const {
  return parent.min + glm::mix(anchorMin, anchorMax, pivot) * parent.size + anchoredPosition;
}

}  // namespace kestrune::engine

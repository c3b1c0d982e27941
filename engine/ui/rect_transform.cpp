/*
 * Resolves UI rectangles from anchors, pivot and deltas relative to the parent. A size depends on
 * the parent's size, so SizeAt recurses up the tree until a canvas, an object without a
 * RectTransform or a missing parent settles it. Nothing is cached: each query walks the tree again
 * and sees the current fields.
 */
#include "engine/ui/rect_transform.h"

#include <glm/common.hpp>

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"

namespace kestrune::engine {

void RectTransform::DescribeFields(FieldSet<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::anchorMin, {0, 1})
      .Add("anchorMax", &RectTransform::anchorMax, {0, 1})
      .Add("pivot", &RectTransform::pivot, {-10, 10})
      .Add("sizeDelta", &RectTransform::sizeDelta, {-1e6, 1e6})
      .Add("anchoredPosition", &RectTransform::anchoredPosition, {-1e6, 1e6});
}

RectTransform::Rect RectTransform::LocalRect(glm::vec2 parentSize) const {
  // Anchors 0 and 1 in a parent 800 wide with sizeDelta -20 give a width of 780; pivot 0.5 then
  // puts min at -390, since the rect is measured from its pivot.
  const glm::vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
  return {-pivot * size, size};
}

namespace {
// Deeper than any real interface; a runaway tree stops counting there.
constexpr int kMaxDepth = 64;

glm::vec2 SizeAt(const GameObject& object, int depth) {
  if (depth > kMaxDepth) return glm::vec2(0.0f);
  if (const Canvas* canvas = object.GetComponent<Canvas>();
      canvas && canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
    const DeviceInfo& info = Device::info();
    // A scale of zero or less counts as 1, so the division stays valid; 1920 pixels at scale 2 are
    // 960 units.
    const float scale = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.0f;
    return glm::vec2(info.screenWidth, info.screenHeight) / scale;
  }
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) return glm::vec2(0.0f);
  if (object.GetComponent<Canvas>()) return rt->sizeDelta;  // a world-space canvas
  const GameObject* parent = object.parent();
  return rt->LocalRect(parent ? SizeAt(*parent, depth + 1) : glm::vec2(0.0f)).size;
}
}  // namespace

RectTransform::Rect RectTransform::LocalRectInParent() const { return LocalRect(SizeOfParent(gameObject())); }

glm::vec2 RectTransform::SizeOf(const GameObject& object) { return SizeAt(object, 0); }

glm::vec2 RectTransform::SizeOfParent(const GameObject& object) {
  const GameObject* parent = object.parent();
  return parent ? SizeAt(*parent, 1) : glm::vec2(0.0f);
}

glm::vec2 RectTransform::PivotIn(const Rect& parent) const {
  // The pivot also picks the point between the anchors: anchors 0.25 and 0.75 with pivot 0.5 give
  // the parent's middle.
  return parent.min + glm::mix(anchorMin, anchorMax, pivot) * parent.size + anchoredPosition;
}

template void ComponentRegistry::Register<RectTransform>();

}  // namespace kestrune::engine

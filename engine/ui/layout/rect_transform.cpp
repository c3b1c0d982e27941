/*
 * Turns anchors, pivot, sizeDelta and anchoredPosition into rectangles by walking up the parents
 * to a canvas or the top of the hierarchy. SizeAt follows sizes alone, which is enough for layout;
 * CanvasRectOf also adds up positions, giving a rectangle in canvas units. Nothing is cached, so a
 * changed field shows in the next query, and each query costs a walk over the ancestors.
 */
#include "engine/ui/layout/rect_transform.h"

#include <glm/common.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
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
  // Anchors 0 and 1 with sizeDelta -20 in a parent of 300 give a size of 280; with pivot 0.5 the
  // minimum is -140, counted from the pivot and not from the parent's corner.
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
    // A screen 1920 wide at scaleFactor 2 is 960 canvas units; a factor that is not above 0 counts
    // as 1, which keeps the division defined.
    const float scale = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.0f;
    return glm::vec2(info.screenWidth, info.screenHeight) / scale;
  }
  const RectTransform* rt = object.GetComponent<RectTransform>();
  // Children of an object without a RectTransform see a parent of size 0 here, while CanvasRectOf
  // hands them the rectangle further up.
  if (!rt) return glm::vec2(0.0f);
  if (object.GetComponent<Canvas>()) return rt->sizeDelta;  // a world-space canvas
  const GameObject* parent = object.parent();
  return rt->LocalRect(parent ? SizeAt(*parent, depth + 1) : glm::vec2(0.0f)).size;
}
// The rectangle an object places its children in, as the canvas drawing walks it: a canvas's
// own, else the object's RectTransform inside its parent's; an object without one passes its
// parent's on.
RectTransform::Rect CanvasRectOf(const GameObject& object, int depth) {
  if (depth > kMaxDepth) return {};
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    if (canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay) return {glm::vec2(0.0f), SizeAt(object, depth)};
    const RectTransform* rt = object.GetComponent<RectTransform>();
    const glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(0.0f);
    // A world-space canvas has its origin at its pivot, an overlay canvas at the bottom-left
    // corner: width 400 with pivot 0.5 starts at -200.
    return {-(rt ? rt->pivot : glm::vec2(0.5f)) * size, size};
  }
  const GameObject* parent = object.parent();
  const RectTransform::Rect outer = parent ? CanvasRectOf(*parent, depth + 1) : RectTransform::Rect{};
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) return outer;
  const RectTransform::Rect local = rt->LocalRect(outer.size);
  // PivotIn gives the pivot's place in canvas units, and local.min leads from there to the
  // bottom-left corner.
  return {rt->PivotIn(outer) + local.min, local.size};
}
}  // namespace

RectTransform::Rect RectTransform::LocalRectInParent() const { return LocalRect(SizeOfParent(gameObject())); }

glm::vec2 RectTransform::SizeOf(const GameObject& object) { return SizeAt(object, 0); }

glm::vec2 RectTransform::SizeOfParent(const GameObject& object) {
  const GameObject* parent = object.parent();
  return parent ? SizeAt(*parent, 1) : glm::vec2(0.0f);
}

RectTransform::Rect RectTransform::CanvasRect() const { return CanvasRectOf(gameObject(), 0); }

glm::vec2 RectTransform::PivotInCanvas() const {
  const Rect rect = CanvasRect();
  // Undoes the -pivot * size that LocalRect put into the minimum.
  return rect.min + pivot * rect.size;
}

glm::vec2 RectTransform::PivotIn(const Rect& parent) const {
  // The pivot picks the point between the anchors: anchors 0.25 and 0.75 in a parent 400 wide give
  // 100 for pivot 0 and 200 for pivot 0.5. A pivot outside 0..1 extrapolates past them.
  return parent.min + glm::mix(anchorMin, anchorMax, pivot) * parent.size + anchoredPosition;
}

template void ComponentRegistry::Register<RectTransform>();

}  // namespace kestrune::engine

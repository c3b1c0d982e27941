/*
 * Carries a world point into the units of an overlay canvas and places an element there. CanvasOf
 * finds the canvas, Point projects through the camera, Part and KeepInside limit the result to a
 * region, and PutPivotAt moves the element. The points and rectangles passed between these steps
 * share the same canvas units.
 */
#include "engine/ui/layout/world_to_canvas.h"

#include <cmath>

#include "engine/core/objects/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace kestrune::engine {

namespace {
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The lower end on one axis of a span of `size` that starts at `low` and must lie in min..max.
float KeepSpanInside(float low, float size, float min, float max) {
  // Tested first, as a span this large cannot satisfy both ends: size 120 in 0..100 starts at -10
  // and sticks out 10 on either side.
  if (size >= max - min) return min + (max - min - size) * 0.5f;
  if (low < min) return min;
  if (low + size > max) return max - size;
  return low;
}
}  // namespace

Canvas* WorldToCanvas::CanvasOf(const GameObject& object) {
  constexpr int kMaxDepth = 256;  // hierarchies are bounded where they are loaded; this guards the walk
  const GameObject* at = &object;
  for (int depth = 0; at && depth < kMaxDepth; ++depth, at = at->parent())
    if (auto* canvas = at->GetComponent<Canvas>()) return canvas;
  return nullptr;
}

std::optional<glm::vec2> WorldToCanvas::Point(const Camera& camera, const Canvas& canvas, const glm::vec3& world) {
  // The negated comparison also turns away a NaN scale before it is divided by.
  if (canvas.renderMode != CanvasRenderMode::ScreenSpaceOverlay || !(canvas.scaleFactor > 0)) return std::nullopt;
  if (!camera.CanView()) return std::nullopt;
  const glm::vec3 screen = camera.WorldToScreenPoint(world);
  if (!(screen.z > 0)) return std::nullopt;  // behind the camera (or NaN)
  const glm::vec2 point = glm::vec2(screen) / canvas.scaleFactor;
  if (!Finite(point)) return std::nullopt;
  return point;
}

RectTransform::Rect WorldToCanvas::Part(const Canvas& canvas, glm::vec2 normalizedMin, glm::vec2 normalizedSize) {
  const glm::vec2 size = RectTransform::SizeOf(canvas.gameObject());
  return {normalizedMin * size, normalizedSize * size};
}

glm::vec2 WorldToCanvas::KeepInside(glm::vec2 pivotPoint, const RectTransform& element, const RectTransform::Rect& bounds) {
  const glm::vec2 size = element.CanvasRect().size;
  if (!Finite(size) || !Finite(bounds.min) || !Finite(bounds.size) || !Finite(pivotPoint)) return pivotPoint;
  // Clamping works on the bottom-left corner, so the pivot's share of the size is taken off here
  // and added back at the end.
  const glm::vec2 low = pivotPoint - element.pivot * size;
  const glm::vec2 kept{KeepSpanInside(low.x, size.x, bounds.min.x, bounds.min.x + bounds.size.x),
                       KeepSpanInside(low.y, size.y, bounds.min.y, bounds.min.y + bounds.size.y)};
  return kept + element.pivot * size;
}

void WorldToCanvas::PutPivotAt(RectTransform& element, glm::vec2 canvasPoint) {
  const glm::vec2 now = element.PivotInCanvas();
  // anchoredPosition is added to, so a NaN or infinity let in once would stay in it.
  if (!Finite(now) || !Finite(canvasPoint)) return;
  // anchoredPosition shifts the pivot one to one whatever the anchors are, so the difference alone
  // is enough.
  element.anchoredPosition += canvasPoint - now;
}

}  // namespace kestrune::engine

#include "engine/ui/events/ui_raycaster.h"

#include <algorithm>

#include "engine/core/objects/game_object.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets/raycast_target.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/layout/ui_placement.h"

namespace kestrune::engine {

namespace {
// Nesting a user-interface tree deeper than this is taken as a cycle-free but runaway tree.
constexpr int kMaxDepth = 64;

// Visits the object and its children in draw order (parents before children), appending hits;
// the caller reverses the canvas's share so that the topmost comes first.
// `outer` places the parent's laid-out space as the canvas drawing does; the point is mapped back
// through the element's placement into laid-out units and tested against its rectangle there.
void Walk(GameObject& object, const RectTransform::Rect& parent, const UIPlacement& outer, glm::vec2 point,
          Canvas& canvas, std::vector<UIRaycastResult>& results, int depth) {
  if (!object.activeInHierarchy() || depth > kMaxDepth) return;
  RectTransform::Rect rect = parent;
  UIPlacement placement = outer;
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
    const RectTransform::Rect local = rt->LocalRect(parent.size);
    const glm::vec2 pivot = rt->PivotIn(parent);
    rect = {pivot + local.min, local.size};
    placement = outer * UIPlacement::About(object.transform(), pivot);
    const RaycastTarget* target = object.GetComponent<RaycastTarget>();
    UIPlacement back;
    if (target && target->raycastTarget && target->isActiveAndEnabled() && placement.Invert(back) &&
        rect.Contains(back.Apply(point)) && target->IsRaycastLocationValid(point))
      results.push_back({&object, &canvas});
  }
  for (GameObject* child : object.children()) {
    if (child->GetComponent<Canvas>()) continue;  // a nested canvas is a root of its own
    Walk(*child, rect, placement, point, canvas, results, depth + 1);
  }
}

// The canvas's own rectangle and the point in its units; false when the canvas sees nothing.
bool CanvasSpace(Canvas& canvas, glm::vec2 screen, RectTransform::Rect& rect, glm::vec2& point) {
  if (!UIRaycaster::ScreenToCanvasPoint(canvas, screen, point)) return false;
  if (canvas.renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
    const DeviceInfo& info = Device::info();
    rect = {{0, 0}, glm::vec2(info.screenWidth, info.screenHeight) / canvas.scaleFactor};
    return true;
  }
  const RectTransform* rt = canvas.gameObject().GetComponent<RectTransform>();
  const glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(0.0f);
  const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
  rect = {-pivot * size, size};
  return true;
}
}  // namespace

void UIRaycaster::RaycastAll(glm::vec2 screenPoint, std::vector<UIRaycastResult>& results) {
  // A sorted copy of the live list, kept between calls so that no frame allocates.
  static std::vector<Canvas*> canvases;
  canvases.assign(Canvas::allCanvases().begin(), Canvas::allCanvases().end());
  // Topmost first: the reverse of the drawing order.
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    return a->gameObject().instanceId() > b->gameObject().instanceId();
  });
  for (Canvas* canvas : canvases) {
    RectTransform::Rect rect;
    glm::vec2 point;
    if (!CanvasSpace(*canvas, screenPoint, rect, point)) continue;
    const std::size_t first = results.size();
    GameObject& root = canvas->gameObject();
    // The canvas's own rectangle is its RectTransform's in a world canvas; the walk places the
    // children inside it.
    const RaycastTarget* own = root.GetComponent<RaycastTarget>();
    if (own && own->raycastTarget && own->isActiveAndEnabled() && rect.Contains(point) && own->IsRaycastLocationValid(point))
      results.push_back({&root, canvas});
    for (GameObject* child : root.children())
      if (!child->GetComponent<Canvas>()) Walk(*child, rect, UIPlacement{}, point, *canvas, results, 1);
    std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
  }
}

bool UIRaycaster::ScreenToCanvasPoint(const Canvas& canvas, glm::vec2 screenPoint, glm::vec2& canvasPoint) {
  if (canvas.renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
    canvasPoint = screenPoint / (canvas.scaleFactor > 0 ? canvas.scaleFactor : 1.0f);
    return true;
  }
  Camera* camera = canvas.worldCamera.get();
  if (!camera || !camera->CanView()) return false;
  const glm::vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  canvasPoint = glm::vec2(world) - glm::vec2(canvas.transform().position());
  return true;
}

Selectable* UIRaycaster::FindSelectable(GameObject& object) { return object.GetComponentInParent<Selectable>(); }

}  // namespace kestrune::engine

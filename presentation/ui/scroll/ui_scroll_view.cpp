/*
 * Shared lookups and measurements for the components beside a ScrollRect. The Require functions
 * return a reference or throw through Missing, so callers need no null checks.
 */
#include "presentation/ui/scroll/ui_scroll_view.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/objects/component_type.h"
#include "engine/core/objects/game_object.h"
#include "presentation/ui/scroll/ui_scroll_is_dragging.h"

namespace kestrune {

namespace {
// Being noreturn, it lets the callers dereference their pointer right after the check.
[[noreturn]] void Missing(const engine::Component& owner, std::string_view what) {
  throw std::runtime_error(fmt::format("{} on '{}': {}", owner.type().name, owner.gameObject().name(), what));
}
}  // namespace

engine::ScrollRect& UIScrollView::Require(const engine::Component& owner) {
  engine::ScrollRect* scroll = owner.gameObject().GetComponent<engine::ScrollRect>();
  if (!scroll) Missing(owner, "the object carries no ScrollRect");
  return *scroll;
}

engine::RectTransform& UIScrollView::RequireContent(const engine::Component& owner, const engine::ScrollRect& scroll) {
  engine::RectTransform* content = scroll.content.get();
  if (!content) Missing(owner, "the ScrollRect has no content");
  return *content;
}

engine::RectTransform& UIScrollView::RequireViewport(const engine::Component& owner, const engine::ScrollRect& scroll) {
  engine::RectTransform* view = scroll.viewRect();
  if (!view) Missing(owner, "the ScrollRect has no viewport and no RectTransform of its own");
  return *view;
}

bool UIScrollView::IsMovedByUser(const engine::ScrollRect& scroll) {
  // The copy holds the state of its last update, so systems running after that update agree within
  // a frame even if the live state changes.
  if (const auto* copy = scroll.gameObject().GetComponent<UIScrollIsDragging>())
    return copy->isDragging || copy->isScrolling;
  return scroll.isDragging() || scroll.isScrolling();
}

glm::vec2 UIScrollView::CentreIn(const engine::RectTransform& element, const engine::RectTransform& space) {
  const engine::RectTransform::Rect rect = element.CanvasRect();
  // With a rectangle from (300, 50) of size (200, 100) and the space's pivot at (100, 0), the
  // result is (300, 100). It is a plain canvas-space difference; no rotation or scale of the space
  // is applied.
  return rect.min + rect.size * 0.5f - space.PivotInCanvas();
}

}  // namespace kestrune

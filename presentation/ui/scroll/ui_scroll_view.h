#pragma once

#include "engine/core/objects/component.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/scroll_rect.h"

namespace kestrune {

// What the level list's systems need of the scroll view beside them. Each lookup throws naming
// the component, its object and what is missing (the running group logs it).
namespace UIScrollView {
// The scroll view on the component's own object.
engine::ScrollRect& Require(const engine::Component& owner);
// The scroll view's content and viewport rectangles (the viewport falls back to the scroll
// view's own rectangle).
engine::RectTransform& RequireContent(const engine::Component& owner, const engine::ScrollRect& scroll);
engine::RectTransform& RequireViewport(const engine::Component& owner, const engine::ScrollRect& scroll);
// Whether a finger or the wheel moves the list: the UIScrollIsDragging copy beside the scroll
// view when there is one, else the scroll view's own state.
bool IsMovedByUser(const engine::ScrollRect& scroll);
// The centre of an element's rectangle in another element's local space (its pivot at 0).
glm::vec2 CentreIn(const engine::RectTransform& element, const engine::RectTransform& space);
}  // namespace UIScrollView

}  // namespace kestrune

/*
 * Chooses the item a moving list should settle on, and hands it to the UIScrollMoveToTarget beside
 * it. It works only while the user moves the list, when that component's spring is idle; the last
 * choice stays after release and the spring takes it up.
 */
#include "presentation/ui/scroll/ui_scroll_target_from_slots.h"

#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "presentation/ui/buttons/ui_action_target.h"
#include "presentation/ui/scroll/ui_scroll_move_to_target.h"
#include "presentation/ui/scroll/ui_scroll_view.h"

namespace kestrune {

void UIScrollTargetFromSlots::DescribeFields(engine::FieldSet<UIScrollTargetFromSlots>& f) {
  f.Add("slotContainerObject", &UIScrollTargetFromSlots::slotContainerObject)
      .Add("extrapolation", &UIScrollTargetFromSlots::extrapolation, {-1e3, 1e3})
      .Add("maxExtrapolationOffset", &UIScrollTargetFromSlots::maxExtrapolationOffset, {0, 1e6});
}

void UIScrollTargetFromSlots::Sys::OnUpdate() {
  ForEach<UIScrollTargetFromSlots, UIScrollMoveToTarget>([](UIScrollTargetFromSlots& slots, UIScrollMoveToTarget& move) {
    const engine::ScrollRect& scroll = UIScrollView::Require(slots);
    if (!UIScrollView::IsMovedByUser(scroll)) return;
    engine::GameObject& container = UIActionTarget::Require(slots, slots.slotContainerObject, "slotContainerObject");
    const engine::RectTransform& viewport = UIScrollView::RequireViewport(slots, scroll);
    const engine::RectTransform::Rect view = viewport.LocalRectInParent();
    const glm::vec2 centre = view.min + view.size * 0.5f;
    glm::vec2 offset = scroll.velocity() * slots.extrapolation;
    const float length = glm::length(offset);
    // Shortens the offset but keeps its direction: a velocity of (300, 0) with extrapolation 1 and
    // a limit of 100 becomes (100, 0). The length exceeds a limit of at least 0 here, so the
    // division is never by zero.
    if (length > slots.maxExtrapolationOffset) offset *= slots.maxExtrapolationOffset / length;

    engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (engine::GameObject* child : container.children()) {
      if (!child->activeInHierarchy()) continue;
      const auto* rect = child->GetComponent<engine::RectTransform>();
      if (!rect) continue;
      // The items move with the content, so the offset is added to the item's centre, not to the
      // view's. Both centres have to be in the viewport's local space.
      const glm::vec2 d = UIScrollView::CentreIn(*rect, viewport) + offset - centre;
      // The squared distance gives the same order without a square root.
      const float distance = glm::dot(d, d);
      if (distance < best) {  // the first on ties
        best = distance;
        nearest = child;
      }
    }
    // With no active candidate the earlier target is kept.
    if (nearest) move.targetObject = nearest;
  });
}

template void engine::ComponentRegistry::Register<UIScrollTargetFromSlots>();
template void SystemRegistry::Register<UIScrollTargetFromSlots::Sys>(std::string_view);

}  // namespace kestrune

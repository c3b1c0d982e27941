/*
 * Three small per-frame passes over the ScrollRect beside their component: one copies its input
 * state, one picks its movement type and one cancels its vertical velocity.
 * UIScrollView::IsMovedByUser prefers the copy to the live state, so the copying pass has to run
 * before the passes that ask it, or they act on the previous frame's input.
 */
#include "presentation/ui/scroll/ui_scroll_is_dragging.h"

#include "engine/core/objects/component_registration.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "framework/system/system_registration.h"
#include "presentation/ui/scroll/ui_scroll_view.h"

namespace kestrune {

void UIScrollIsDragging::Sys::OnUpdate() {
  ForEach<UIScrollIsDragging>([](UIScrollIsDragging& copy) {
    const engine::ScrollRect& scroll = UIScrollView::Require(copy);
    copy.isDragging = scroll.isDragging();
    copy.isScrolling = scroll.isScrolling();
  });
}

void UIScrollAutoMovementType::Sys::OnUpdate() {
  ForEach<UIScrollAutoMovementType>([](UIScrollAutoMovementType& marker) {
    engine::ScrollRect& scroll = UIScrollView::Require(marker);
    // Written anew in each run, so a movement type set elsewhere on this scroll view lasts only
    // until the next one.
    scroll.movementType =
        UIScrollView::IsMovedByUser(scroll) ? engine::MovementType::Elastic : engine::MovementType::Unrestricted;
  });
}

void UILockVerticalScrollVelocity::Sys::OnUpdate() {
  ForEach<UILockVerticalScrollVelocity>([](UILockVerticalScrollVelocity& marker) {
    engine::ScrollRect& scroll = UIScrollView::Require(marker);
    // The horizontal part is passed back unchanged, since the glide to the target builds on it.
    scroll.SetVelocity({scroll.velocity().x, 0});
  });
}

template void engine::ComponentRegistry::Register<UIScrollIsDragging>();
template void engine::ComponentRegistry::Register<UIScrollAutoMovementType>();
template void engine::ComponentRegistry::Register<UILockVerticalScrollVelocity>();
template void SystemRegistry::Register<UIScrollIsDragging::Sys>(std::string_view);
template void SystemRegistry::Register<UIScrollAutoMovementType::Sys>(std::string_view);
template void SystemRegistry::Register<UILockVerticalScrollVelocity::Sys>(std::string_view);

}  // namespace kestrune

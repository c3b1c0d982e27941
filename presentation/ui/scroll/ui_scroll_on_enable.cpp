/*
 * Prepares a scroll list in the frame it is enabled, as EnableDisableCheck reports it: one pass
 * puts the content back to its origin, the other forces its layout. The rebuild has to come before
 * the systems that measure item positions, or they aim at stale rectangles.
 */
#include "presentation/ui/scroll/ui_scroll_on_enable.h"

#include "engine/core/objects/component_registration.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "framework/system/enable_disable_check.h"
#include "framework/system/system_registration.h"
#include "presentation/ui/scroll/ui_scroll_view.h"

namespace kestrune {

void UIScrollResetOnEnable::Sys::OnUpdate() {
  ForEach<UIScrollResetOnEnable, EnableDisableCheck>([](UIScrollResetOnEnable& reset, EnableDisableCheck& check) {
    if (!check.wasEnabled) return;
    const engine::ScrollRect& scroll = UIScrollView::Require(reset);
    // Where a UIScrollMoveToTarget then jumps to its item, x is replaced but this y stays, because
    // its goal keeps the y it finds.
    UIScrollView::RequireContent(reset, scroll).anchoredPosition = {0, 0};
  });
}

void UIRebuildLayoutForScrollOnEnable::Sys::OnUpdate() {
  ForEach<UIRebuildLayoutForScrollOnEnable, EnableDisableCheck>(
      [](UIRebuildLayoutForScrollOnEnable& rebuild, EnableDisableCheck& check) {
        if (!check.wasEnabled) return;
        const engine::ScrollRect& scroll = UIScrollView::Require(rebuild);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(UIScrollView::RequireContent(rebuild, scroll));
        // The viewport is looked up only now, so if it is missing the content has already been
        // rebuilt when the lookup throws.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(UIScrollView::RequireViewport(rebuild, scroll));
      });
}

template void engine::ComponentRegistry::Register<UIScrollResetOnEnable>();
template void engine::ComponentRegistry::Register<UIRebuildLayoutForScrollOnEnable>();
template void SystemRegistry::Register<UIScrollResetOnEnable::Sys>(std::string_view);
template void SystemRegistry::Register<UIRebuildLayoutForScrollOnEnable::Sys>(std::string_view);

}  // namespace kestrune

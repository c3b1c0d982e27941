/*
 * Copies the progress of a LoadingProgress on another object into the bar's own maximum x anchor
 * at each update, so the bar holds no progress value itself.
 */
#include "presentation/ui/loading/ui_loading_bar.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/ui/layout/rect_transform.h"
#include "framework/system/system_registration.h"
#include "presentation/ui/buttons/ui_action_target.h"
#include "scenes/values/loading_state.h"

namespace kestrune {

void UILoadingBar::DescribeFields(engine::FieldSet<UILoadingBar>& f) {
  f.Add("loadingStateObject", &UILoadingBar::loadingStateObject);
}

void UILoadingBar::Sys::OnUpdate() {
  // Only anchorMax.x is written; the other anchors stay as authored. A progress of 0.4 gives 0.4,
  // and 1.2 is held at 1.
  ForEach<UILoadingBar, engine::RectTransform>([](UILoadingBar& bar, engine::RectTransform& rect) {
    engine::GameObject& source = UIActionTarget::Require(bar, bar.loadingStateObject, "loadingStateObject");
    auto* progress = source.GetComponent<LoadingProgress>();
    // Throws when the source has no LoadingProgress, so a miswired bar is reported instead of
    // standing still.
    if (!progress)
      throw std::runtime_error(
          fmt::format("UILoadingBar on '{}': '{}' carries no LoadingProgress", bar.gameObject().name(), source.name()));
    // An anchor outside 0..1 would reach past the bar's frame.
    rect.anchorMax.x = std::clamp(progress->progress, 0.0f, 1.0f);
  });
}

template void engine::ComponentRegistry::Register<UILoadingBar>();
template void SystemRegistry::Register<UILoadingBar::Sys>(std::string_view);

}  // namespace kestrune

/*
 * Turns the level list's scroll position into the size of its page dots, in two passes. The
 * container pass writes a weight from 0 to 1 into the UIScrollIndicatorState of its child dots,
 * and the scale pass reads that weight to set a graphic's local scale. The state component is the
 * link between them, so the container pass has to run first or the scale lags a frame behind.
 */
#include "presentation/ui/scroll/ui_scroll_indicator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/transform.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "framework/system/system_registration.h"
#include "presentation/ui/buttons/ui_action_target.h"
#include "scenes/flow/unlocked_state.h"

namespace kestrune {

void UIScrollIndicatorContainer::DescribeFields(engine::FieldSet<UIScrollIndicatorContainer>& f) {
  f.Add("scrollRectObject", &UIScrollIndicatorContainer::scrollRectObject);
}

void UIScrollIndicatorStateToScale::DescribeFields(engine::FieldSet<UIScrollIndicatorStateToScale>& f) {
  f.Add("indicatorObject", &UIScrollIndicatorStateToScale::indicatorObject)
      .Add("normalScale", &UIScrollIndicatorStateToScale::normalScale, {-1e3, 1e3})
      .Add("selectedScale", &UIScrollIndicatorStateToScale::selectedScale, {-1e3, 1e3});
}

void UIScrollIndicatorContainer::Sys::OnUpdate() {
  ForEach<UIScrollIndicatorContainer>([](UIScrollIndicatorContainer& container) {
    engine::GameObject& scrollObject = UIActionTarget::Require(container, container.scrollRectObject, "scrollRectObject");
    const auto* scroll = scrollObject.GetComponent<engine::ScrollRect>();
    if (!scroll)
      throw std::runtime_error(fmt::format("UIScrollIndicatorContainer on '{}': '{}' carries no ScrollRect",
                                           container.gameObject().name(), scrollObject.name()));
    // Locked dots do not widen the span but still take an index in the loop below, so the unlocked
    // dots have to be the first children for the weights to fall on them.
    int unlocked = 0;
    for (const engine::GameObject* dot : container.gameObject().children())
      if (const auto* state = dot->GetComponent<UnlockedState>(); state && state->isUnlocked) ++unlocked;
    // Position 0 stands at the first dot and 1 at the last unlocked one: with 5 unlocked dots,
    // 0.375 gives 1.5, so dots 1 and 2 get 0.5 each and the others 0. With a single unlocked dot
    // the result is 0 wherever the list stands.
    const float at = scroll->horizontalNormalizedPosition() * static_cast<float>(unlocked - 1);
    int i = 0;
    for (engine::GameObject* dot : container.gameObject().children()) {
      // The index also advances for a child without a UIScrollIndicatorState, so it stays the
      // sibling position.
      const float distance = std::fabs(at - static_cast<float>(i++));
      if (auto* indicator = dot->GetComponent<UIScrollIndicatorState>())
        indicator->selectionLerp = std::clamp(1 - distance, 0.0f, 1.0f);
    }
  });
}

void UIScrollIndicatorStateToScale::Sys::OnUpdate() {
  ForEach<UIScrollIndicatorStateToScale>([](UIScrollIndicatorStateToScale& toScale) {
    engine::GameObject& dot = UIActionTarget::Require(toScale, toScale.indicatorObject, "indicatorObject");
    const auto* indicator = dot.GetComponent<UIScrollIndicatorState>();
    if (!indicator)
      throw std::runtime_error(fmt::format("UIScrollIndicatorStateToScale on '{}': '{}' carries no UIScrollIndicatorState",
                                           toScale.gameObject().name(), dot.name()));
    // Linear blend: scales 1 and 2 with a weight of 0.5 give 1.5.
    const float scale = glm::mix(toScale.normalScale, toScale.selectedScale, indicator->selectionLerp);
    toScale.transform().SetLocalScale(glm::vec3(scale));
  });
}

template void engine::ComponentRegistry::Register<UIScrollIndicatorContainer>();
template void engine::ComponentRegistry::Register<UIScrollIndicatorState>();
template void engine::ComponentRegistry::Register<UIScrollIndicatorStateToScale>();
template void SystemRegistry::Register<UIScrollIndicatorContainer::Sys>(std::string_view);
template void SystemRegistry::Register<UIScrollIndicatorStateToScale::Sys>(std::string_view);

}  // namespace kestrune

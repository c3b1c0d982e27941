/*
 * Passes clicks from a bridge component to the ButtonClickState on the same object, where other
 * systems read them.
 */
#include "presentation/ui/ui_click_bridge.h"

#include <fmt/format.h>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "input/button_click_state.h"

namespace kestrune {

void UIClickBridge::SetClicked(const engine::Component& bridge) {
  if (ButtonClickState* click = bridge.GetComponent<ButtonClickState>()) {
    click->clicked = true;
    return;
  }
  engine::Log::Error(fmt::format("{} on '{}' has no ButtonClickState to click", bridge.type().name, bridge.name()));
}

void UIClickBridge::ClearClicked(const engine::Component& bridge) {
  // Unlike SetClicked, a missing ButtonClickState is passed over silently, as there is then no
  // click to drop.
  if (ButtonClickState* click = bridge.GetComponent<ButtonClickState>()) click->clicked = false;
}

}  // namespace kestrune

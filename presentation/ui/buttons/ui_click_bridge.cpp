#include "presentation/ui/buttons/ui_click_bridge.h"

#include <fmt/format.h>

#include "engine/core/objects/component_type.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "input/intents/button_click_state.h"

namespace kestrune {

void UIClickBridge::SetClicked(const engine::Component& bridge) {
  if (ButtonClickState* click = bridge.GetComponent<ButtonClickState>()) {
    click->clicked = true;
    return;
  }
  engine::Log::Error(fmt::format("{} on '{}' has no ButtonClickState to click", bridge.type().name, bridge.name()));
}

void UIClickBridge::ClearClicked(const engine::Component& bridge) {
  if (ButtonClickState* click = bridge.GetComponent<ButtonClickState>()) click->clicked = false;
}

}  // namespace kestrune

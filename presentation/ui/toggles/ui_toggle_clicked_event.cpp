/*
 * Reports a change of the Toggle beside it as a click through UIClickBridge, listening only while
 * enabled.
 */
#include "presentation/ui/toggles/ui_toggle_clicked_event.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/platform/log.h"
#include "presentation/ui/buttons/ui_click_bridge.h"

namespace kestrune {

void UIToggleClickedEvent::OnEnable() {
  Super::OnEnable();
  engine::Toggle* toggle = GetComponent<engine::Toggle>();
  if (!toggle) {
    engine::Log::Error(fmt::format("UIToggleClickedEvent on '{}' has no Toggle to listen to", name()));
    return;
  }
  toggle_ = toggle;
  // The listener holds a handle instead of a bare this, so a call after the component is gone
  // finds null and does nothing.
  HandleUIActionDelegate = toggle->onValueChanged.AddListener([self = engine::Handle<UIToggleClickedEvent>(this)](bool value) {
    if (UIToggleClickedEvent* bridge = self.get()) bridge->HandleUIAction(value);
  });
}

void UIToggleClickedEvent::OnDisable() {
  UIClickBridge::ClearClicked(*this);
  // An id of 0 means no listener, as after an OnEnable that found no Toggle.
  if (engine::Toggle* toggle = toggle_.get(); toggle && HandleUIActionDelegate != 0)
    toggle->onValueChanged.RemoveListener(HandleUIActionDelegate);
  HandleUIActionDelegate = 0;
  toggle_ = nullptr;
  Super::OnDisable();
}

// Switching on and switching off both count as a click.
void UIToggleClickedEvent::HandleUIAction(bool /*value*/) { UIClickBridge::SetClicked(*this); }

template void engine::ComponentRegistry::Register<UIToggleClickedEvent>();

}  // namespace kestrune

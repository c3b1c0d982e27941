/*
 * Carries a Button's onClick over to UIClickBridge while the component is enabled. OnEnable adds
 * the listener and keeps its id and button, and OnDisable needs both to take it off again.
 */
#include "presentation/ui/buttons/ui_button_clicked_event.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/platform/log.h"
#include "presentation/ui/buttons/ui_click_bridge.h"

namespace kestrune {

void UIButtonClickedEvent::OnEnable() {
  Super::OnEnable();
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Error(fmt::format("UIButtonClickedEvent on '{}' has no Button to listen to", name()));
    return;
  }
  button_ = button;
  // The listener holds a handle rather than a raw pointer and checks it before the call.
  HandleUIActionDelegate = button->onClick.AddListener([self = engine::Handle<UIButtonClickedEvent>(this)] {
    if (UIButtonClickedEvent* bridge = self.get()) bridge->HandleUIAction();
  });
}

void UIButtonClickedEvent::OnDisable() {
  UIClickBridge::ClearClicked(*this);
  // The button may be gone by now, or none was found on enabling, which leaves the id at 0.
  if (engine::Button* button = button_.get(); button && HandleUIActionDelegate != 0)
    button->onClick.RemoveListener(HandleUIActionDelegate);
  HandleUIActionDelegate = 0;
  button_ = nullptr;
  Super::OnDisable();
}

void UIButtonClickedEvent::HandleUIAction() { UIClickBridge::SetClicked(*this); }

template void engine::ComponentRegistry::Register<UIButtonClickedEvent>();

}  // namespace kestrune

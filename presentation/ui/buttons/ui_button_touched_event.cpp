#include "presentation/ui/buttons/ui_button_touched_event.h"

#include "engine/core/objects/component_registration.h"
#include "presentation/ui/buttons/ui_click_bridge.h"

namespace kestrune {

void UIButtonTouchedEvent::OnPointerEnter(engine::PointerEventData& eventData) {
  if (eventData.eligibleForClick) UIClickBridge::SetClicked(*this);
}

void UIButtonTouchedEvent::OnPointerDown(engine::PointerEventData& /*eventData*/) { UIClickBridge::SetClicked(*this); }

template void engine::ComponentRegistry::Register<UIButtonTouchedEvent>();

}  // namespace kestrune

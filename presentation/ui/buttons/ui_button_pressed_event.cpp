#include "presentation/ui/buttons/ui_button_pressed_event.h"

#include <fmt/format.h>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "input/intents/button_click_state.h"

namespace kestrune {

void UIButtonPressedEvent::DescribeFields(engine::FieldSet<UIButtonPressedEvent>& f) {
  f.Add("clickStateObject", &UIButtonPressedEvent::clickStateObject);
}

void UIButtonPressedEvent::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  // A toolkit callback has no group to report a failure to: logged, naming the bridge's object.
  engine::GameObject* target = clickStateObject.get();
  ButtonClickState* click = target ? target->GetComponent<ButtonClickState>() : nullptr;
  if (!click) {
    engine::Log::Error(fmt::format("UIButtonPressedEvent on '{}': clickStateObject {}", gameObject().name(),
                                   target ? fmt::format("'{}' has no ButtonClickState", target->name()) : "is none"));
    return;
  }
  click->clicked = true;
}

template void engine::ComponentRegistry::Register<UIButtonPressedEvent>();

}  // namespace kestrune

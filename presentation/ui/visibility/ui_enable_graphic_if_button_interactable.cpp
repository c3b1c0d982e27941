/*
 * Mirrors the interactable flag of a button on one object to the graphic on another. The flag is
 * polled, so it does not matter which code changed it; a change made after this system has run
 * shows on its next pass.
 */
#include "presentation/ui/visibility/ui_enable_graphic_if_button_interactable.h"

#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/graphic.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void UIEnableGraphicIfButtonInteractable::DescribeFields(engine::FieldSet<UIEnableGraphicIfButtonInteractable>& f) {
  f.Add("buttonObject", &UIEnableGraphicIfButtonInteractable::buttonObject);
}

void UIEnableGraphicIfButtonInteractable::UpdateSys::OnUpdateInstance(UIEnableGraphicIfButtonInteractable& rule) {
  auto* graphic = rule.GetComponent<engine::Graphic>();
  if (!graphic) throw std::runtime_error("UIEnableGraphicIfButtonInteractable on " + rule.name() + " needs a Graphic");
  const engine::GameObject* target = rule.buttonObject.get();
  // A none handle and an object without a Button both end as null here, so one check and one
  // message cover the two cases.
  const auto* button = target ? target->GetComponent<engine::Button>() : nullptr;
  if (!button)
    throw std::runtime_error("UIEnableGraphicIfButtonInteractable on " + rule.name() +
                             ": buttonObject is none or carries no Button");
  // SetEnabled is called only on a real change, not on every pass.
  if (graphic->enabled() != button->interactable) graphic->SetEnabled(button->interactable);
}

template void engine::ComponentRegistry::Register<UIEnableGraphicIfButtonInteractable>();
template void SystemRegistry::Register<UIEnableGraphicIfButtonInteractable::UpdateSys>(std::string_view);

}  // namespace kestrune

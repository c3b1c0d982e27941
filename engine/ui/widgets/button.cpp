/*
 * Turns a pointer click into the onClick event, dropping it while the button is not interactable.
 */
#include "engine/ui/widgets/button.h"

#include "engine/core/objects/component_registration.h"

namespace kestrune::engine {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
  if (IsInteractable()) onClick.Invoke();
}

template void ComponentRegistry::Register<Button>();

}  // namespace kestrune::engine

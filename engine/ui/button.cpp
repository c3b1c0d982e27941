/*
 * Passes a pointer click on to onClick, and drops it while the button is not interactable.
 */
#include "engine/ui/button.h"

#include "engine/core/component_registration.h"

namespace kestrune::engine {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
  if (IsInteractable()) onClick.Invoke();
}

template void ComponentRegistry::Register<Button>();

}  // namespace kestrune::engine

/*
 * Turns a single press on an object into a raised request flag on its Farter; a target without one
 * ignores the press.
 */
#include "mechanics/schemes/input_fart.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "mechanics/interactions/farter.h"

namespace kestrune {

void Input_Fart::HandleInputEvent(const InputEventData& e) {
  if (e.type != InputEventType::PressedOnObjectOnce) return;
  if (auto* farter = e.GetTarget<Farter>()) farter->requested = true;
}

template void engine::ComponentRegistry::Register<Input_Fart>();

}  // namespace kestrune

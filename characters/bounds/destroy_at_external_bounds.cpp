/*
 * Supplies the reaction that the shared bounds-action helper runs on a target that is out: it
 * picks the object to destroy, marks it and reports the action as done.
 */
#include "characters/bounds/destroy_at_external_bounds.h"

#include "characters/entity/character_representation.h"
#include "engine/core/objects/component_registration.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/bounds_action.h"

namespace kestrune {

void DestroyAtExternalBounds::Sys::OnUpdateInstance(DestroyAtExternalBounds& action) {
  BoundsActionTargetUtils::DoBoundsAction(action, [](DestroyAtExternalBounds&, BoundsState& out) {
    // Starts as the target's own object and is redirected only when a representation with a live
    // wrapper is found, so plain objects need no special case.
    engine::GameObject* destroyed = &out.gameObject();
    // A representation whose wrapper is gone is destroyed itself.
    if (const auto* representation = destroyed->GetComponent<CharacterRepresentation>())
      if (CharacterWrapper* wrapper = representation->wrapper.get()) destroyed = &wrapper->gameObject();
    DestroyStateUtils::MarkForDestroy(*destroyed);
    return true;
  });
}

template void engine::ComponentRegistry::Register<DestroyAtExternalBounds>();
template void SystemRegistry::Register<DestroyAtExternalBounds::Sys>(std::string_view);

}  // namespace kestrune

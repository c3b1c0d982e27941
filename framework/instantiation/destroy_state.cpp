#include "framework/instantiation/destroy_state.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/platform/log.h"
#include "framework/instantiation/instantiator.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void DestroyStateUtils::MarkForDestroy(engine::GameObject& object) {
  DestroyState* state = object.GetComponent<DestroyState>();
  if (!state) state = &object.AddComponent<DestroyState>();
  state->willBeDestroyed = true;
}

void DestroySystem_EndOfUpdate::OnUpdateInstance(DestroyState& state) {
  if (!state.willBeDestroyed) return;
  engine::GameObject& object = state.gameObject();
  const InstantiatorReference* reference = object.GetComponent<InstantiatorReference>();
  if (reference && !reference->instantiator.expired()) {
    InstantiatorUtils::Destroy(object);
    return;
  }
  // Its maker is gone (or released it already): nothing could take it back, and leaving the mark
  // in place would fail again every frame, so the engine destroys it.
  if (reference)
    engine::Log::Warning(fmt::format("'{}' is marked for destruction but its instantiator is gone; destroying it",
                                     object.name()));
  engine::Destroy(object);
}

template void engine::ComponentRegistry::Register<DestroyState>();
template void SystemRegistry::Register<DestroySystem_EndOfUpdate>(std::string_view);

}  // namespace kestrune

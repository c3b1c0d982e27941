#include "framework/instantiation/destroy_state.h"

#include "framework/instantiation/instantiator.h"
#include "framework/instantiation/instantiator_utils.h"

namespace kestrune {

void DestroyStateUtils::MarkForDestroy(engine::GameObject& object) {
  DestroyState* state = object.GetComponent<DestroyState>();
  if (!state) state = &object.AddComponent<DestroyState>();
  state->willBeDestroyed = true;
}

void DestroySystem_EndOfUpdate::OnUpdateInstance(DestroyState& state) {
  if (!state.willBeDestroyed) return;
  engine::GameObject& object = state.gameObject();
  if (object.GetComponent<InstantiatorReference>())
    InstantiatorUtils::Destroy(object);
  else
    engine::Destroy(object);
}

}  // namespace kestrune

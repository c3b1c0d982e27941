#pragma once

#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The distinct owners of the colliders in the TriggerOverlapCollector on the same object, at
// this tick and the one before, each in ascending instance-id order.
class TriggerColliderOwnerCollector : public AutoSystemData<TriggerColliderOwnerCollector> {
  KESTRUNE_COMPONENT(TriggerColliderOwnerCollector, AutoSystemData<TriggerColliderOwnerCollector>)

 public:
  std::vector<engine::Handle<engine::GameObject>> prevObjects;
  std::vector<engine::Handle<engine::GameObject>> objects;

  // A collider's owner: the ownerObject of its TriggerColliderOwnerReference, else its body's
  // object, else its own object. A reference whose owner is none or destroyed names nobody.
  struct Sys : UpdateSystem {
    void OnUpdate() override;

   private:
    std::vector<engine::Handle<engine::GameObject>> owners_;  // scratch, with repeats
  };
};

}  // namespace kestrune

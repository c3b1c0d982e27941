#pragma once

#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The owners that came into the trigger and those that left it at this physics tick, read
// from the TriggerColliderOwnerCollector on the same object, each in ascending instance-id
// order. An owner destroyed inside the trigger is listed as removed (its handle reads as none).
class TriggerColliderOwnerChangeCollector : public AutoSystemData<TriggerColliderOwnerChangeCollector> {
  KESTRUNE_COMPONENT(TriggerColliderOwnerChangeCollector, AutoSystemData<TriggerColliderOwnerChangeCollector>)

 public:
  std::vector<engine::Handle<engine::GameObject>> addedObjects;
  std::vector<engine::Handle<engine::GameObject>> removedObjects;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

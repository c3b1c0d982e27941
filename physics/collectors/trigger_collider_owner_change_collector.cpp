/*
 * Compares the owner collector's current list with its previous one, so that collector has to run
 * earlier in the tick for the changes to be this tick's.
 */
#include "physics/collectors/trigger_collider_owner_change_collector.h"

#include "engine/core/objects/component_registration.h"
#include "framework/collections/list_merge_utils.h"
#include "framework/system/system_registration.h"
#include "physics/collectors/trigger_collider_owner_collector.h"
#include "physics/collectors/trigger_stage.h"

namespace kestrune {

void TriggerColliderOwnerChangeCollector::Sys::OnUpdate() {
  ForEachTriggerStage<TriggerColliderOwnerChangeCollector, TriggerColliderOwnerCollector>(
      [](TriggerColliderOwnerChangeCollector& changes, TriggerColliderOwnerCollector& owners) {
        // Current list first, previous second: with ids {3, 5} now and {5, 8} before, 3 is added
        // and 8 removed.
        ListMergeUtils<engine::GameObject>::ExtractAddedAndRemoved(owners.objects, owners.prevObjects,
                                                                   changes.addedObjects, changes.removedObjects);
      });
}

template void engine::ComponentRegistry::Register<TriggerColliderOwnerChangeCollector>();
template void SystemRegistry::Register<TriggerColliderOwnerChangeCollector::Sys>(std::string_view);

}  // namespace kestrune

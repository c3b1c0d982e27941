/*
 * Reduces the colliders overlapping a trigger to the distinct objects that own them. The system
 * reads the TriggerOverlapCollector's list, so that must be filled first, and it keeps the former
 * result for the change collector to compare with.
 */
#include "physics/collectors/trigger_collider_owner_collector.h"

#include "engine/core/objects/component_registration.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/collections/list_merge_utils.h"
#include "framework/system/system_registration.h"
#include "physics/collectors/trigger_collider_owner_reference.h"
#include "physics/collectors/trigger_overlap_collector.h"
#include "physics/collectors/trigger_stage.h"

namespace kestrune {

namespace {
engine::Handle<engine::GameObject> OwnerOf(const engine::Collider2D& collider) {
  // A reference decides even when its owner is none; there is no fallback to the body then.
  if (const auto* reference = collider.GetComponent<TriggerColliderOwnerReference>()) return reference->ownerObject;
  if (const engine::Rigidbody2D* body = collider.attachedRigidbody()) return &body->gameObject();
  return &collider.gameObject();
}
}  // namespace

void TriggerColliderOwnerCollector::Sys::OnUpdate() {
  ForEachTriggerStage<TriggerColliderOwnerCollector, TriggerOverlapCollector>(
      [&](TriggerColliderOwnerCollector& owners, TriggerOverlapCollector& overlaps) {
        // Must come before objects is overwritten below, or the two lists would be equal and no
        // change would show.
        owners.prevObjects = owners.objects;
        // The scratch list is shared by all collectors this system serves, so the last one's
        // owners must go first.
        owners_.clear();
        for (const engine::Handle<engine::Collider2D>& collider : overlaps.colliders) {
          const engine::Collider2D* c = collider.get();
          if (!c) continue;  // destroyed since it was collected
          if (engine::Handle<engine::GameObject> owner = OwnerOf(*c)) owners_.push_back(owner);
        }
        // An owner with two colliders in the trigger is twice in the scratch list but once in
        // objects.
        ListMergeUtils<engine::GameObject>::KeepUniqueItems(owners_, owners.objects);
      });
}

template void engine::ComponentRegistry::Register<TriggerColliderOwnerCollector>();
template void SystemRegistry::Register<TriggerColliderOwnerCollector::Sys>(std::string_view);

}  // namespace kestrune

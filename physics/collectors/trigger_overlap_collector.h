#pragma once

#include <array>
#include <vector>

#include "engine/core/objects/handle.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The colliders that overlapped the object's first collider at this physics tick and at the one
// before. The first stage of a trigger's collectors; the lists are kept and reused.
class TriggerOverlapCollector : public AutoSystemData<TriggerOverlapCollector> {
  KESTRUNE_COMPONENT(TriggerOverlapCollector, AutoSystemData<TriggerOverlapCollector>)

 public:
  std::vector<engine::Handle<engine::Collider2D>> prevColliders;
  std::vector<engine::Handle<engine::Collider2D>> colliders;  // in the order the query found them
};

// Moves colliders to prevColliders and fills colliders anew from an overlap query of the
// object's first collider. A disabled collider finds nothing; an object without a collider
// (its collider destroyed) is read as empty too, so everyone inside is seen leaving, and fails.
class TriggerOverlapCollectorSystem : public UpdateSystem {
 public:
  // Only the first this many overlaps of one trigger are collected.
  static constexpr int kMaxColliders = 128;

  void OnUpdate() override;

 private:
  std::array<engine::Collider2D*, kMaxColliders> results_{};
  engine::ContactFilter2D filter_{};  // every layer, triggers too
};

}  // namespace kestrune

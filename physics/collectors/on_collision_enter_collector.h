#pragma once

#include <vector>

#include "engine/physics/collision_2d.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "physics/collectors/collision_record_2d.h"

namespace kestrune {

// Gathers, during a physics step, a record of every collision that began between one of its
// object's colliders (or its body's) and another collider. The impact sounds read the list at
// the end of the step, and CleanupSys then empties it. The list keeps its capacity, so a warm
// step allocates nothing; a disabled collector holds no records.
class OnCollisionEnterCollector : public AutoSystemData<OnCollisionEnterCollector>, public engine::PhysicsMessages2D {
  KESTRUNE_COMPONENT(OnCollisionEnterCollector, AutoSystemData<OnCollisionEnterCollector>)

 public:
  std::vector<CollisionRecord2D> collisions;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnDisable() override;

  // Empties every enabled collector's list (4th of the late physics systems).
  struct CleanupSys : SimpleSystem<OnCollisionEnterCollector> {
    void OnUpdateInstance(OnCollisionEnterCollector& collector) override { collector.collisions.clear(); }
  };
};

}  // namespace kestrune

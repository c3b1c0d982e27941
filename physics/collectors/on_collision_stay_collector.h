#pragma once

#include <vector>

#include "engine/physics/collision_2d.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "physics/collectors/collision_record_2d.h"

namespace kestrune {

// Gathers, during a physics step, a record of every collision of its object's colliders (or its
// body's) that went on touching through the step, with the contact points of its end. The
// contact sounds read the list at the end of the step, and CleanupSys then empties it. The list
// keeps its capacity, so a warm step allocates nothing; a disabled collector holds no records.
class OnCollisionStayCollector : public AutoSystemData<OnCollisionStayCollector>, public engine::PhysicsMessages2D {
  KESTRUNE_COMPONENT(OnCollisionStayCollector, AutoSystemData<OnCollisionStayCollector>)

 public:
  std::vector<CollisionRecord2D> collisions;

  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  void OnDisable() override;

  // Empties every enabled collector's list (3rd of the late physics systems).
  struct CleanupSys : SimpleSystem<OnCollisionStayCollector> {
    void OnUpdateInstance(OnCollisionStayCollector& collector) override { collector.collisions.clear(); }
  };
};

}  // namespace kestrune

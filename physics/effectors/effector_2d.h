#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/physics/collision_2d.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune::engine {
class Collider2D;
}

namespace kestrune {

// Gathers, each physics tick, the bodies inside the object's effector areas (its colliders that
// are triggers used by an effector) into the Rigidbody2DGroup beside it.
class Effector2D : public AutoSystemData<Effector2D> {
  KESTRUNE_COMPONENT(Effector2D, AutoSystemData<Effector2D>)

 public:
  static void DescribeFields(engine::FieldSet<Effector2D>&) {}
};

// A body is listed once per hit: once per effector collider it overlaps and per collider of it
// inside one. At most 512 hits per effector collider are seen. Fails without a group.
class Effector2DSystem : public SimpleSystem<Effector2D> {
 public:
  static constexpr int kMaxHits = 512;
  Effector2DSystem();
  void OnUpdateInstance(Effector2D& effector) override;

 private:
  std::vector<engine::Collider2D*> results_;
  std::vector<engine::Collider2D*> colliders_;
  engine::ContactFilter2D filter_;  // accepts every layer and triggers
};

}  // namespace kestrune

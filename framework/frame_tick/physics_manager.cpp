#include "framework/frame_tick/physics_manager.h"

#include "engine/core/fields.h"

namespace kestrune {

void PhysicsManager::DescribeFields(engine::FieldSet<PhysicsManager>& f) {
  f.Add("physicsUpdateUpdateFrequency", &PhysicsManager::physicsUpdateUpdateFrequency);
}

}  // namespace kestrune

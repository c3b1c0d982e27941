/*
 * Makes the physics mode a named field for the engine's field system and emits the component's
 * registration code for other files to link to.
 */
#include "framework/frame_tick/physics_manager.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void PhysicsManager::DescribeFields(engine::FieldSet<PhysicsManager>& f) {
  f.Add("physicsUpdateUpdateFrequency", &PhysicsManager::physicsUpdateUpdateFrequency);
}

template void engine::ComponentRegistry::Register<PhysicsManager>();

}  // namespace kestrune

#include "physics/physics_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "physics/physics_rigidbody_pool.h"

namespace kestrune {

void RegisterPhysicsSystems(SystemRegistry&) {}

void RegisterPhysicsComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<PhysicsRigidbodyPool>();
}

}  // namespace kestrune

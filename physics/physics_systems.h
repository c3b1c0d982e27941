#pragma once

namespace kestrune {

class SystemRegistry;

// Registers the physics subsystem's systems under their frame-order names.
void RegisterPhysicsSystems(SystemRegistry& registry);
// Registers the physics subsystem's authored component types with the scene loader.
void RegisterPhysicsComponents();

}  // namespace kestrune

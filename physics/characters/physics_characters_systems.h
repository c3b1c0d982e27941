#pragma once

namespace kestrune {

class SystemRegistry;

// Registers the physics systems that work on characters under their frame-order names.
void RegisterPhysicsCharactersSystems(SystemRegistry& registry);
// Registers their authored component types with the scene loader.
void RegisterPhysicsCharactersComponents();

}  // namespace kestrune

#pragma once

namespace kestrune {

class SystemRegistry;

// Registers the interaction mechanics' systems under their frame-order names.
void RegisterMechanicsSystems(SystemRegistry& registry);
// Registers the interaction mechanics' authored component types with the scene loader.
void RegisterMechanicsComponents();

}  // namespace kestrune

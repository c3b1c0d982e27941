#pragma once

namespace kestrune {

class SystemRegistry;

// Registers the characters' systems under their frame-order names.
void RegisterCharactersSystems(SystemRegistry& registry);
// Registers the characters' authored component types with the scene loader.
void RegisterCharactersComponents();

}  // namespace kestrune

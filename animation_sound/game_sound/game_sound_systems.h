#pragma once

namespace kestrune {

class SystemRegistry;

// Registers the game sound components' systems under their frame-order names.
void RegisterGameSoundSystems(SystemRegistry& registry);
// Registers the game sound components with the scene loader.
void RegisterGameSoundComponents();

}  // namespace kestrune

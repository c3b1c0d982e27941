#pragma once

namespace kestrune {

class SystemRegistry;

// Registers the talking systems under their frame-order names and hands the characters' talking
// component the loader of its sound definition.
void RegisterTalkingSystems(SystemRegistry& registry);
// Registers the talking component types with the scene loader.
void RegisterTalkingComponents();

}  // namespace kestrune

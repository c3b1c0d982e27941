#pragma once

namespace kestrune {

class SystemRegistry;

// The sprite animation and sound components, for scene files.
void RegisterAnimationSoundComponents();
// The sprite animation and sound systems, by their frame-order names.
void RegisterAnimationSoundSystems(SystemRegistry& registry);

}  // namespace kestrune

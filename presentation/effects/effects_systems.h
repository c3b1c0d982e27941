#pragma once

namespace kestrune {

class SystemRegistry;

// The projected-shadow and shader-property systems by their frame-order names.
void RegisterEffectsSystems(SystemRegistry& registry);
// Their components, for scene files.
void RegisterEffectsComponents();

}  // namespace kestrune

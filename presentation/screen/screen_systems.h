#pragma once

namespace kestrune {

class SystemRegistry;

// The screen-fitting, padding, canvas-scale and info-text systems by their frame-order names.
void RegisterScreenSystems(SystemRegistry& registry);
// Their components, for scene files.
void RegisterScreenComponents();

}  // namespace kestrune

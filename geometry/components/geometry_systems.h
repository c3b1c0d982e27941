#pragma once

namespace kestrune {

class SystemRegistry;

// The rectangle, bounds, position, direction and follow systems by their frame-order names.
void RegisterGeometrySystems(SystemRegistry& registry);
// Their components, for scene files.
void RegisterGeometryComponents();

}  // namespace kestrune

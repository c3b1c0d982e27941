#pragma once

namespace kestrune {

class SystemRegistry;

// The camera, interface and effect systems by their frame-order names.
void RegisterPresentationSystems(SystemRegistry& registry);
// Their components, for scene files.
void RegisterPresentationComponents();

}  // namespace kestrune

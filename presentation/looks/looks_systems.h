#pragma once

namespace kestrune {

class SystemRegistry;

// The orientation, pulse and location-look systems by their frame-order names.
void RegisterLooksSystems(SystemRegistry& registry);
// Their components, for scene files.
void RegisterLooksComponents();

}  // namespace kestrune

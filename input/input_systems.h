#pragma once

namespace kestrune {

class SystemRegistry;

// The input systems by their frame-order names, and the input component types for scene files.
void RegisterInputSystems(SystemRegistry& registry);
void RegisterInputComponents();

}  // namespace kestrune

#pragma once

namespace kestrune {

class SystemRegistry;

// The framework's systems by their frame-order names, and its component types by file name.
void RegisterFrameworkSystems(SystemRegistry& registry);
void RegisterFrameworkComponents();

}  // namespace kestrune

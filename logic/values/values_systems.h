#pragma once

namespace kestrune {

class SystemRegistry;

// The arithmetic, mapping and limit value nodes' systems, by their frame-order names.
void RegisterLogicValuesSystems(SystemRegistry& registry);
// Their components, for scene files.
void RegisterLogicValuesComponents();

}  // namespace kestrune

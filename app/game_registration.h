#pragma once

namespace kestrune {

class SystemRegistry;

// Registers every subsystem's systems and component types, once per process.
void RegisterGameTypes(SystemRegistry& registry);

}  // namespace kestrune

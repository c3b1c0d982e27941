#pragma once

namespace kestrune {

class SystemRegistry;

// The scene set-up nodes' systems by their frame-order names (SetupSceneSystems).
void RegisterSetupSystems(SystemRegistry& registry);
// The set-up nodes' component types, for scene files.
void RegisterSetupComponents();

}  // namespace kestrune

#pragma once

namespace kestrune {

class SystemRegistry;

// The scene restore resets and the automatic reset: systems by frame-order name, component types.
void RegisterRestoreSystems(SystemRegistry& registry);
void RegisterRestoreComponents();

}  // namespace kestrune

#pragma once

namespace kestrune {

class SystemRegistry;

// The 1D physics that reads the lines (their graph and fluid) and plays sound.
void RegisterPhysicsLinesSystems(SystemRegistry& registry);
void RegisterPhysicsLinesComponents();

}  // namespace kestrune

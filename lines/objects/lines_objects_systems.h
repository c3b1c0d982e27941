#pragma once

namespace kestrune {

class SystemRegistry;

// Objects that ride on lines: their membership and place, the simulation groups, the hand-over
// at junctions and what happens at line ends. Above the lines and the 1D bodies.
void RegisterLinesObjectsSystems(SystemRegistry& registry);
void RegisterLinesObjectsComponents();

}  // namespace kestrune

#pragma once

namespace kestrune {

class SystemRegistry;

// The systems that place, turn and colour the game camera, by their frame-order names.
void RegisterCameraPlacementSystems(SystemRegistry& registry);
// Their components, for scene files.
void RegisterCameraPlacementComponents();

}  // namespace kestrune

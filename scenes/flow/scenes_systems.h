#pragma once

namespace kestrune {

class SystemRegistry;

// The scene flow's systems (the scene chain, the loader, game logic) by their frame-order names.
void RegisterScenesSystems(SystemRegistry& registry);

}  // namespace kestrune

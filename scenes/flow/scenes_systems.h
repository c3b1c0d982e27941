#pragma once

namespace kestrune {

class SystemRegistry;

// The scene flow's systems (the scene chain, the loader, game logic) by their frame-order names.
void RegisterScenesSystems(SystemRegistry& registry);
// The scene flow's component types, for scene files (the shared values register theirs in
// scenes/values/scenes_components.h).
void RegisterScenesFlowComponents();

}  // namespace kestrune

#pragma once

namespace kestrune {

class SystemRegistry;

// The line mesh generators, the hand-over to engine meshes and the skip counter, in frame-table
// order.
void RegisterLineMeshesSystems(SystemRegistry& registry);
void RegisterLineMeshesComponents();

}  // namespace kestrune

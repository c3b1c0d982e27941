#pragma once

#include "framework/system/update_system.h"

namespace kestrune {

// UpdateSystems 382. Hands what the generators changed to the engine mesh of the same object's
// MeshData: vertices and texture coordinates, then triangles, each only when its flag is set. A
// mesh of kMaxVertices or more fails alone: it is emptied, logged once per change of its point
// count, keeps its flags (so it is handed over once its line is short enough) and the other
// meshes go on.
class GeneratedMeshApplySystem : public UpdateSystem {
 public:
  static constexpr std::size_t kMaxVertices = 65000;  // meshes hold fewer
  void OnUpdate() override;
};

}  // namespace kestrune

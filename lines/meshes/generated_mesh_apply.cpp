/*
 * Copies meshes that wait in GeneratedMeshData into the engine mesh beside them. The change flags
 * drive it: a generator raises them, and a successful copy lowers them.
 */
#include "lines/meshes/generated_mesh_apply.h"

#include <fmt/format.h>

#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "lines/meshes/generated_mesh_data.h"

namespace kestrune {

void GeneratedMeshApplySystem::OnUpdate() {
  ForEach<GeneratedMeshData, MeshData>([](GeneratedMeshData& data, MeshData& target) {
    // Also skips meshes a generator wrote directly, since SizeMeshForPoints lowers both flags.
    if (!data.verticesChanged && !data.trianglesChanged) return;
    engine::Mesh& mesh = *target.mesh;
    if (data.verticesChanged && data.trianglesChanged) mesh.Clear();
    // At ten vertices per point, 6499 points (64990) pass and 6500 are refused.
    if (data.positions.size() >= kMaxVertices) {
      // Triangles over the kept vertices would index past them: the mesh stays empty.
      mesh.Clear();
      if (!data.vertexLimitReported)
        engine::Log::Error(fmt::format("GeneratedMeshApplySystem on '{}': Mesh can not have more than 65000 "
                                       "vertices (it has {})",
                                       data.gameObject().name(), data.positions.size()));
      data.vertexLimitReported = true;
      // Both change flags stay as they are, so the size is tested again next frame.
      return;
    }
    if (data.verticesChanged) {
      // Copied rather than moved, so the generator's lists keep their contents and storage.
      mesh.positions.assign(data.positions.begin(), data.positions.end());
      mesh.uvs.assign(data.uvs.begin(), data.uvs.end());
      data.verticesChanged = false;
    }
    if (data.trianglesChanged) {
      mesh.indices.assign(data.triangles.begin(), data.triangles.end());
      data.trianglesChanged = false;
    }
    data.vertexLimitReported = false;
  });
}

template void SystemRegistry::Register<GeneratedMeshApplySystem>(std::string_view);

}  // namespace kestrune

#include "lines/meshes/generated_mesh_data.h"

#include "engine/core/objects/component_registration.h"

namespace kestrune {

bool GeneratedMeshData::SizeForPoints(int& builtCount, int count, int bands) {
  const bool countChanged = count != builtCount;
  if (countChanged) {
    trianglesChanged = true;
    vertexLimitReported = false;
    builtCount = count;
    triangles.reserve(GenerateDisconnectedQuadsJob::IndexCount(bands, count));
  }
  positions.resize(std::size_t(count) * 2 * std::size_t(bands));
  uvs.resize(std::size_t(count) * 2 * std::size_t(bands));
  verticesChanged = true;
  return countChanged;
}

void GenerateDisconnectedQuadsJob::Execute() const {
  std::vector<int>& out = *triangles;
  out.clear();
  if (stepCount < 2) return;
  const int perPoint = 2 * quadCount;
  for (int s = 1; s < stepCount; ++s) {
    const int previous = (s - 1) * perPoint, current = s * perPoint;
    // Bands from the last to the first, each its two triangles.
    for (int r = quadCount - 1; r >= 0; --r) {
      const int a0 = previous + 2 * r, a1 = a0 + 1;
      const int b0 = current + 2 * r, b1 = b0 + 1;
      Utils_GeneratedMeshData::AddTriangle(out, a1, b1, a0);
      Utils_GeneratedMeshData::AddTriangle(out, b0, a0, b1);
    }
  }
}

template void engine::ComponentRegistry::Register<GeneratedMeshData>();
template void engine::ComponentRegistry::Register<MeshData>();

}  // namespace kestrune

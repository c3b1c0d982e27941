/*
 * Prepares storage for generated meshes and builds their index lists. A generator first calls one
 * of the two sizing methods, which says whether the triangles are stale, then runs Build if so and
 * overwrites every vertex. The caller's built count is updated during sizing, so a true result
 * must be followed by a rebuild.
 */
#include "lines/meshes/generated_mesh_data.h"

#include "engine/core/objects/component_registration.h"

namespace kestrune {

bool GeneratedMeshData::SizeForPoints(int& builtCount, int count, int bands) {
  const bool countChanged = count != builtCount;
  if (countChanged) {
    trianglesChanged = true;
    vertexLimitReported = false;
    builtCount = count;
    // Only reserved, since Build appends: 3 bands over 4 points need 3 * 3 * 6 = 54 indices.
    triangles.reserve(GenerateDisconnectedQuadsJob::IndexCount(bands, count));
  }
  positions.resize(std::size_t(count) * 2 * std::size_t(bands));
  uvs.resize(std::size_t(count) * 2 * std::size_t(bands));
  verticesChanged = true;
  return countChanged;
}

bool GeneratedMeshData::SizeMeshForPoints(int& builtCount, int count, int bands, engine::Mesh& mesh) {
  const std::size_t indices = GenerateDisconnectedQuadsJob::IndexCount(bands, count);
  // The count can match while the mesh has no triangles, for instance when they were last built
  // into the lists here, so the index size is checked too.
  const bool rebuild = count != builtCount || mesh.indices.size() != indices;
  if (rebuild) {
    builtCount = count;
    mesh.colors.clear();  // as a hand-over of new triangles clears the whole mesh
    mesh.indices.reserve(indices);
  }
  mesh.positions.resize(std::size_t(count) * 2 * std::size_t(bands));
  mesh.uvs.resize(std::size_t(count) * 2 * std::size_t(bands));
  positions.clear();
  uvs.clear();
  triangles.clear();
  // With the flags down, GeneratedMeshApplySystem leaves the directly written mesh alone.
  trianglesChanged = verticesChanged = vertexLimitReported = false;
  return rebuild;
}

template <class Index>
void GenerateDisconnectedQuadsJob::Build(int quadCount, int stepCount, std::vector<Index>& out) {
  out.clear();
  if (stepCount < 2) return;
  const int perPoint = 2 * quadCount;
  for (int s = 1; s < stepCount; ++s) {
    const int previous = (s - 1) * perPoint, current = s * perPoint;
    // Bands from the last to the first, each its two triangles.
    for (int r = quadCount - 1; r >= 0; --r) {
      // For 3 bands, the last band of the first step has a = 4, 5 and b = 10, 11, giving (5, 11,
      // 4) and (10, 4, 11), both wound the same way.
      const int a0 = previous + 2 * r, a1 = a0 + 1;
      const int b0 = current + 2 * r, b1 = b0 + 1;
      for (const int i : {a1, b1, a0, b0, a0, b1}) out.push_back(static_cast<Index>(i));
    }
  }
}
template void GenerateDisconnectedQuadsJob::Build(int, int, std::vector<int>&);
template void GenerateDisconnectedQuadsJob::Build(int, int, std::vector<std::uint32_t>&);

template void engine::ComponentRegistry::Register<GeneratedMeshData>();
template void engine::ComponentRegistry::Register<MeshData>();

}  // namespace kestrune

#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/render/mesh_renderer.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// The mesh a generator built on this object, waiting to be handed to the engine mesh. The lists
// keep their storage from frame to frame; the flags say what changed since the last hand-over.
class GeneratedMeshData : public AutoSystemData<GeneratedMeshData> {
  KESTRUNE_COMPONENT(GeneratedMeshData, AutoSystemData<GeneratedMeshData>)

 public:
  static void DescribeFields(engine::FieldSet<GeneratedMeshData>&) {}
  std::vector<glm::vec3> positions;
  std::vector<glm::vec2> uvs;
  std::vector<int> triangles;  // index triples into positions
  bool trianglesChanged = false;
  bool verticesChanged = false;
  // Set once a mesh over the vertex limit was reported; cleared when the point count changes
  // or a mesh is handed over, so the error is logged once per change rather than every frame.
  bool vertexLimitReported = false;

  // Sizes the vertex lists for `count` points of `bands` bands and marks them changed. When
  // `count` differs from `builtCount` (the count the triangles were made for) it records it,
  // makes room for the new triangles and returns true: they must be rebuilt.
  bool SizeForPoints(int& builtCount, int count, int bands);
  // The same for a generator that writes straight into `mesh`: sizes its vertex lists and, when
  // `count` differs from `builtCount` or the mesh lacks the triangles for it, records the count,
  // clears the mesh's colours, makes room for the triangles and returns true. Nothing is left
  // here to hand over: the lists and flags are cleared.
  bool SizeMeshForPoints(int& builtCount, int count, int bands, engine::Mesh& mesh);
};

// Owns the engine mesh of this object, made with the component and gone with it.
class MeshData : public AutoSystemData<MeshData> {
  KESTRUNE_COMPONENT(MeshData, AutoSystemData<MeshData>)

 public:
  static void DescribeFields(engine::FieldSet<MeshData>&) {}
  std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>();
};

namespace Utils_GeneratedMeshData {
inline void AddTriangle(std::vector<int>& indices, int idx0, int idx1, int idx2) {
  indices.push_back(idx0);
  indices.push_back(idx1);
  indices.push_back(idx2);
}
}  // namespace Utils_GeneratedMeshData

// Builds the index list of a strip of quadCount bands over stepCount points, where every point
// owns 2 * quadCount consecutive vertices (one pair per band, shared with no other band).
struct GenerateDisconnectedQuadsJob {
  int quadCount = 0;
  int stepCount = 0;
  std::vector<int>* triangles = nullptr;

  // The number of indices Execute writes.
  static std::size_t IndexCount(int quadCount, int stepCount) {
    return stepCount < 2 || quadCount < 1 ? 0 : std::size_t(stepCount - 1) * std::size_t(quadCount) * 6;
  }
  void Execute() const { Build(quadCount, stepCount, *triangles); }
  // Execute's indices into any index list (the engine mesh's are unsigned).
  template <class Index>
  static void Build(int quadCount, int stepCount, std::vector<Index>& out);
};

}  // namespace kestrune

#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/render/mesh_renderer.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "lines/meshes/line_mesh_source.h"

namespace kestrune {

class GeneratedMeshData;

// Builds the strip mesh of a line into this object's GeneratedMeshData: six vertices per point,
// three bands across the line (a padding band on each side of a centre band), v running 0 to 1
// across and u the distance from the start of the line network.
class GenerateLineMesh : public AutoSystemData<GenerateLineMesh> {
  KESTRUNE_COMPONENT(GenerateLineMesh, AutoSystemData<GenerateLineMesh>)

 public:
  static void DescribeFields(engine::FieldSet<GenerateLineMesh>& f);
  engine::Handle<engine::GameObject> lineObject;
  int generateLinePointCount = 0;  // point count when the triangles were last built
  float padding = 0.5f;            // width of each outer band, world units

  LineMeshInputs builtFrom;  // not authored: what the vertices were last built from
};

// UpdateSystems 380. Per active mesh object whose line carries all its lists: rebuilds the
// triangles when the point count changed and the vertices when anything the mesh depends on
// changed (at once when the line says its points moved), one job per mesh; an unchanged line
// costs a comparison and no copy. The vertices go straight into the engine mesh of the object's
// MeshData; without one, or over the vertex limit, into GeneratedMeshData for the hand-over.
class GenerateLineMeshSystem : public UpdateSystem {
 public:
  static constexpr int kBands = 3;
  void OnUpdate() override;

 private:
  struct Work {
    LineMeshLists lists;
    float padding;
    bool triangles;
    GeneratedMeshData* data;
    engine::Mesh* mesh;  // written straight into; null: into data
  };
  std::vector<Work> work_;  // scratch: refilled every frame, kept for its storage
};

}  // namespace kestrune

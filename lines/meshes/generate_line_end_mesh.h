#pragma once

#include <optional>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "lines/meshes/line_mesh_source.h"

namespace kestrune {

class GeneratedMeshData;

// Builds the mesh of a line's end into this object's GeneratedMeshData: the points from where
// the end bevel starts to the last, ten vertices each (the strip's bands plus a mask band on
// each side), with the last point pushed out past the end.
class GenerateLineEndMesh : public AutoSystemData<GenerateLineEndMesh> {
  KESTRUNE_COMPONENT(GenerateLineEndMesh, AutoSystemData<GenerateLineEndMesh>)

 public:
  struct Settings {
    static void DescribeFields(engine::FieldSet<Settings>& f);
    float width = 5;         // full width of the mask bands, times the half normal
    float endExtension = 3;  // how far the last point is pushed out along its tangent
  };

  static void DescribeFields(engine::FieldSet<GenerateLineEndMesh>& f);
  engine::Handle<engine::GameObject> lineObject;
  int generateLinePointCount = 0;  // point count of the drawn range when its triangles were built
  Settings settings;
  float padding = 0.5f;

  LineMeshInputs builtFrom;  // not authored: what the vertices were last built from

  // How far back from its end a line's end bevel reaches (the bevel's distance plus its start),
  // or nothing when the line carries no GenerateLineMeshBevel.
  static std::optional<float> EndBevelReach(const engine::GameObject& line);
};

// UpdateSystems 381: like GenerateLineMeshSystem for end meshes (which know no skip counter).
class GenerateLineEndMeshSystem : public UpdateSystem {
 public:
  static constexpr int kBands = 5;
  void OnUpdate() override;

  // The first point of the end mesh: the highest index whose length along the line is below
  // threshold, 0 when none is.
  static int FirstPoint(std::span<const float> lengthsAlongLine, float threshold);

 private:
  struct Work {
    LineMeshLists lists;
    int first;
    float padding;
    GenerateLineEndMesh::Settings settings;
    bool triangles;
    GeneratedMeshData* data;
  };
  std::vector<Work> work_;  // scratch: refilled every frame, kept for its storage
};

}  // namespace kestrune

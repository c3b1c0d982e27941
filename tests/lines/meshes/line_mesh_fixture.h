#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "lines/base/line_lists.h"
#include "lines/meshes/generate_line_end_mesh.h"
#include "lines/meshes/generate_line_mesh.h"
#include "lines/meshes/generated_mesh_apply.h"
#include "lines/meshes/generated_mesh_data.h"
#include "lines/shape/generate_line_mesh_bevel.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// Fills the lists of a line (made with all five) through the points with the given widths (one
// per point), tangents along each segment (the last point the last segment's) and lengths along it.
inline void SetLinePoints(engine::GameObject& line, const std::vector<glm::vec3>& points,
                          const std::vector<float>& widths) {
  line.GetComponent<LinePositions>()->positions = points;
  line.GetComponent<LineWidth>()->widths = widths;
  auto& tangents = line.GetComponent<LineTangents>()->tangents;
  auto& length = *line.GetComponent<LineLength>();
  tangents.assign(points.size(), glm::vec3(1, 0, 0));
  length.lengthsAlongLine.assign(points.size(), 0.0f);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const glm::vec3 d = points[i] - points[i - 1];
    const float l = glm::length(d);
    length.lengthsAlongLine[i] = length.lengthsAlongLine[i - 1] + l;
    tangents[i - 1] = l > 0 ? d / l : glm::vec3(1, 0, 0);
  }
  if (points.size() > 1) tangents.back() = tangents[points.size() - 2];
  length.length = points.empty() ? 0 : length.lengthsAlongLine.back();
}

// Lines whose lists a test fills directly, and mesh objects drawing them.
class LineMeshFixture : public EngineFixture {
 protected:

  // A line through the points with the given widths (one per point), tangents along each
  // segment (the last point the last segment's) and lengths along it.
  engine::GameObject& MakeLine(const std::vector<glm::vec3>& points, const std::vector<float>& widths,
                               float startOffset = 0, const std::string& name = "line") {
    engine::GameObject& line = Make(name);
    line.AddComponent<LinePositions>();
    line.AddComponent<LineTangents>();
    line.AddComponent<LineLength>();
    line.AddComponent<LineWidth>();
    line.AddComponent<LineStartOffset>().offset = startOffset;
    // The end mesh reaches endReach back from the end; a line named "no bevel" has no bevel.
    if (name != "no bevel") {
      auto& bevel = line.AddComponent<GenerateLineMeshBevel>();
      bevel.bevelEnd.start = 0;
      bevel.bevelEnd.distance = endReach;
      bevel.SetEnabled(false);  // its width shaping is not what these tests look at
    }
    SetPoints(line, points, widths);
    return line;
  }

  static void SetPoints(engine::GameObject& line, const std::vector<glm::vec3>& points,
                        const std::vector<float>& widths) {
    SetLinePoints(line, points, widths);
  }

  // Points 0, 1, 2 ... along x, each of the width.
  static std::vector<glm::vec3> Straight(int count) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i) points.push_back({float(i), 0, 0});
    return points;
  }

  template <class Generator>
  engine::GameObject& MakeMesh(engine::GameObject& line, const std::string& name = "mesh") {
    engine::GameObject& o = Make(name);
    o.AddComponent<Generator>().lineObject = &line;
    o.AddComponent<GeneratedMeshData>();
    o.AddComponent<MeshData>();
    return o;
  }

  void Frame() {
    strip.OnUpdate();
    end.OnUpdate();
    apply.OnUpdate();
  }

  static inline float endReach = 0;
  GenerateLineMeshSystem strip;
  GenerateLineEndMeshSystem end;
  GeneratedMeshApplySystem apply;
};

}  // namespace kestrune::testing

/*
 * Turns the last stretch of a line into rows of ten vertices, redone only when the line, its bevel
 * or the settings change. OnUpdate works in two passes: a serial one reads each line, finds where
 * its end begins, sizes the object's GeneratedMeshData and queues a Work, then a parallel one
 * fills indices and vertices. A Work holds spans into the line's lists, so those must not be
 * resized between the passes.
 */
#include "lines/meshes/generate_line_end_mesh.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "lines/meshes/generated_mesh_data.h"
#include "lines/shape/generate_line_mesh_bevel.h"

namespace kestrune {

namespace {
// Ten vertices per point of the range, outer mask edge to outer mask edge.
void WriteEndVertices(const LineMeshLists& lists, int first, float padding, const GenerateLineEndMesh::Settings& s,
                      GeneratedMeshData& data) {
  const int last = lists.pointCount() - 1;
  for (int i = first; i <= last; ++i) {
    LineMeshPoint m = LineMeshPoint::At(lists, i, padding);
    // Moved before the ten positions are derived, so the whole last row shifts while its u stays
    // that of the unextended point.
    if (i == last) m.p += lists.tangents[std::size_t(i)] * s.endExtension;
    // m.n is half as long as a tangent lying in the xy plane, so with a unit tangent and width 5
    // the mask edge is 2.5 from the centre, whatever the line's own width.
    const glm::vec3 mask = m.n * s.width;
    glm::vec3* p = &data.positions[std::size_t(i - first) * 10];
    glm::vec2* uv = &data.uvs[std::size_t(i - first) * 10];
    p[0] = m.p + mask;
    p[1] = p[2] = m.p + m.n * m.w;
    p[3] = p[4] = m.p + m.n * m.inner;
    p[5] = p[6] = m.p - m.n * m.inner;
    p[7] = p[8] = m.p - m.n * m.w;
    p[9] = m.p - mask;
    // Each pair is one band, and the mask bands stay flat at 0 and 1. A shrink of 0.5 puts the
    // padding bands' inner edges at 0.125 and 0.875.
    const float v[10] = {0, 0, 0, 0.25f - m.shrink / 4, 0.5f, 0.5f, 0.75f + m.shrink / 4, 1, 1, 1};
    for (int k = 0; k < 10; ++k) uv[k] = {m.u, v[k]};
  }
}
}  // namespace

void GenerateLineEndMesh::Settings::DescribeFields(engine::FieldSet<Settings>& f) {
  f.Add("width", &Settings::width, {0, 1e4}).Add("endExtension", &Settings::endExtension, {-1e4, 1e4});
}

void GenerateLineEndMesh::DescribeFields(engine::FieldSet<GenerateLineEndMesh>& f) {
  f.Add("lineObject", &GenerateLineEndMesh::lineObject)
      .Add("settings", &GenerateLineEndMesh::settings)
      .Add("padding", &GenerateLineEndMesh::padding, {0, 1e4});
}

std::optional<float> GenerateLineEndMesh::EndBevelReach(const engine::GameObject& line) {
  const auto* bevel = line.GetComponent<GenerateLineMeshBevel>();
  if (!bevel) return std::nullopt;
  return bevel->bevelEnd.distance + bevel->bevelEnd.start;
}

// Scans from the back: lengths 0, 4, 8, 10 with threshold 7 give index 1, so the mesh starts just
// before the bevel does.
int GenerateLineEndMeshSystem::FirstPoint(std::span<const float> lengthsAlongLine, float threshold) {
  for (int i = static_cast<int>(lengthsAlongLine.size()) - 1; i >= 0; --i)
    if (lengthsAlongLine[std::size_t(i)] < threshold) return i;
  return 0;
}

void GenerateLineEndMeshSystem::OnUpdate() {
  work_.clear();
  ForEach<GenerateLineEndMesh, GeneratedMeshData>([&](GenerateLineEndMesh& mesh, GeneratedMeshData& data) {
    const engine::GameObject* line = mesh.lineObject.get();
    Work w{{}, 0, mesh.padding, mesh.settings, false, &data};
    if (!line || !LineMeshLists::Read(*line, w.lists) || w.lists.lengthsAlongLine.empty()) return;
    const std::optional<float> reach = GenerateLineEndMesh::EndBevelReach(*line);
    if (!reach) return;
    const float threshold = w.lists.length - *reach;
    w.first = FirstPoint(w.lists.lengthsAlongLine, threshold);
    const int count = w.lists.pointCount() - w.first;
    // Must be taken before SizeForPoints, which overwrites the stored count.
    const bool countChanged = count != mesh.generateLinePointCount;
    // A line that says its points moved is rebuilt without the comparison (see the strip's).
    if (w.lists.moved) mesh.builtFrom.Forget();
    // The threshold is passed in because LineMeshLists does not hold the bevel's reach.
    const bool changed = w.lists.moved || mesh.builtFrom.Changed(w.lists, {mesh.padding, threshold, mesh.settings.width,
                                                                            mesh.settings.endExtension});
    if (!changed && !countChanged) return;
    w.triangles = data.SizeForPoints(mesh.generateLinePointCount, count, kBands);
    work_.push_back(w);
  });
  engine::RunParallelFor(static_cast<int>(work_.size()), 1, [this](int i) {
    const Work& w = work_[std::size_t(i)];
    const int count = w.lists.pointCount() - w.first;
    if (w.triangles) GenerateDisconnectedQuadsJob{kBands, count, &w.data->triangles}.Execute();
    WriteEndVertices(w.lists, w.first, w.padding, w.settings, *w.data);
  });
}

template void engine::ComponentRegistry::Register<GenerateLineEndMesh>();
template void SystemRegistry::Register<GenerateLineEndMeshSystem>(std::string_view);

}  // namespace kestrune

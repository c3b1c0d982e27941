#include "lines/meshes/generate_line_mesh.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "lines/meshes/generated_mesh_apply.h"
#include "lines/meshes/generated_mesh_data.h"
#include "lines/meshes/skip_frame_counter.h"

namespace kestrune {

namespace {
// Six vertices per point, outer edge to outer edge, into lists sized for them.
void WriteStripVertices(const LineMeshLists& lists, float padding, glm::vec3* positions, glm::vec2* uvs) {
  for (int j = 0; j < lists.pointCount(); ++j) {
    const LineMeshPoint m = LineMeshPoint::At(lists, j, padding);
    glm::vec3* p = &positions[std::size_t(j) * 6];
    glm::vec2* uv = &uvs[std::size_t(j) * 6];
    p[0] = m.p + m.n * m.w;
    p[1] = p[2] = m.p + m.n * m.inner;
    p[3] = p[4] = m.p - m.n * m.inner;
    p[5] = m.p - m.n * m.w;
    const float v[6] = {0, 0.25f - m.shrink / 4, 0.5f, 0.5f, 0.75f + m.shrink / 4, 1};
    for (int k = 0; k < 6; ++k) uv[k] = {m.u, v[k]};
  }
}
}  // namespace

void GenerateLineMesh::DescribeFields(engine::FieldSet<GenerateLineMesh>& f) {
  f.Add("lineObject", &GenerateLineMesh::lineObject).Add("padding", &GenerateLineMesh::padding, {0, 1e4});
}

void GenerateLineMeshSystem::OnUpdate() {
  work_.clear();
  ForEach<GenerateLineMesh, GeneratedMeshData>([&](GenerateLineMesh& mesh, GeneratedMeshData& data) {
    if (!SkipFrameCounterUtils::IsFrameActive(mesh.gameObject())) return;
    const engine::GameObject* line = mesh.lineObject.get();
    Work w{{}, mesh.padding, false, &data, nullptr};
    if (!line || !LineMeshLists::Read(*line, w.lists)) return;
    const int n = w.lists.pointCount();
    const bool countChanged = n != mesh.generateLinePointCount;
    // A line that says its points moved is rebuilt without the comparison; what was kept is
    // forgotten, so the next frame compares against nothing and rebuilds (and keeps) again.
    if (w.lists.moved)
      mesh.builtFrom.Forget();
    else if (!mesh.builtFrom.Changed(w.lists, {mesh.padding}) && !countChanged)
      return;
    MeshData* target = data.GetComponent<MeshData>();
    if (target && std::size_t(n) * 2 * kBands < GeneratedMeshApplySystem::kMaxVertices) {
      w.mesh = target->mesh.get();
      w.triangles = data.SizeMeshForPoints(mesh.generateLinePointCount, n, kBands, *w.mesh);
    } else {
      // No engine mesh here, or one too large for it: the hand-over decides (and reports).
      w.triangles = data.SizeForPoints(mesh.generateLinePointCount, n, kBands);
    }
    work_.push_back(w);
  });
  engine::RunParallelFor(static_cast<int>(work_.size()), 1, [this](int i) {
    const Work& w = work_[std::size_t(i)];
    const int n = w.lists.pointCount();
    if (w.mesh) {
      if (w.triangles) GenerateDisconnectedQuadsJob::Build(kBands, n, w.mesh->indices);
      WriteStripVertices(w.lists, w.padding, w.mesh->positions.data(), w.mesh->uvs.data());
      return;
    }
    if (w.triangles) GenerateDisconnectedQuadsJob::Build(kBands, n, w.data->triangles);
    WriteStripVertices(w.lists, w.padding, w.data->positions.data(), w.data->uvs.data());
  });
}

template void engine::ComponentRegistry::Register<GenerateLineMesh>();
template void SystemRegistry::Register<GenerateLineMeshSystem>(std::string_view);

}  // namespace kestrune

/*
 * Turns a mesh into world-space vertices and indices for a shared draw buffer. HasGeometry is the
 * gate that checks the indices; bounds and AppendGeometry apply the object's matrix to each
 * position on the CPU, so meshes with different transforms can go into one buffer. AppendGeometry
 * does not check indices again, so call it only after HasGeometry has returned true.
 */
#include "engine/render/mesh_renderer.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/files/required_fields.h"
#include "engine/platform/log.h"

namespace kestrune::engine {

bool Mesh::Valid() const {
  // Only positions limit the indices, since uvs and colours may be shorter. An empty mesh passes.
  if (positions.size() > kMaxVertices || indices.size() % 3 != 0) return false;
  for (std::uint32_t i : indices)
    if (i >= positions.size()) return false;
  return true;
}

void MeshRenderer::DescribeFields(FieldSet<MeshRenderer>& f) {
  RequiredFields::Require(kTypeName, "material");
  f.Add("texture", &MeshRenderer::texture);
}

bool MeshRenderer::HasGeometry() const {
  const Mesh& mesh = drawnMesh();
  if (mesh.indices.empty()) return false;
  if (mesh.Valid()) return true;
  // Never reset, so a renderer warns once even if its mesh is repaired and breaks again.
  if (!warned_) {
    warned_ = true;
    Log::Warning(
        fmt::format("The mesh of {} is not drawn: it has more than {} vertices, a partial triangle or an "
                    "index past its vertices",
                    gameObject().name(), Mesh::kMaxVertices));
  }
  return false;
}

Bounds MeshRenderer::bounds() const {
  const Mesh& mesh = drawnMesh();
  const glm::mat4 m = transform().localToWorldMatrix();
  if (mesh.positions.empty()) {
    const glm::vec3 p = transform().position();
    return {p, p};
  }
  Bounds b;
  // Starts from the first vertex, not from zero: vertices at x 5 to 7 would otherwise give a box
  // from 0 to 7.
  b.min = b.max = glm::vec3(m * glm::vec4(mesh.positions[0], 1));
  for (const glm::vec3& p : mesh.positions) {
    const glm::vec3 w(m * glm::vec4(p, 1));
    b.min = glm::min(b.min, w);
    b.max = glm::max(b.max, w);
  }
  return b;
}

void MeshRenderer::AppendGeometry(std::vector<DrawVertex>& vertices,
                                  std::vector<std::uint32_t>& indices) const {
  const Mesh& mesh = drawnMesh();
  const glm::mat4 m = transform().localToWorldMatrix();
  // Mesh indices count from 0, so they are shifted past the vertices already there: with 4
  // present, index 2 becomes 6.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const glm::vec3 w(m * glm::vec4(mesh.positions[i], 1));
    const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{};
    DrawVertex v{w.x, w.y, w.z, uv.x, uv.y, 0, 0, 0, 0};
    std::uint8_t tint[4];
    PremultipliedBytes(c.r, c.g, c.b, c.a, tint);
    v.r = tint[0], v.g = tint[1], v.b = tint[2], v.a = tint[3];
    vertices.push_back(v);
  }
  for (std::uint32_t i : mesh.indices) indices.push_back(base + i);
}

template void ComponentRegistry::Register<MeshRenderer>();

}  // namespace kestrune::engine

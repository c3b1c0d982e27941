#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/files/color.h"
#include "engine/render/renderer.h"

namespace kestrune::engine {

// Vertex data that its owner rewrites as often as it likes (lines and fluids every frame):
// positions in the object's local space, one uv and one colour per position, and triangles as
// index triples. Clearing keeps the storage.
struct Mesh {
  static constexpr std::size_t kMaxVertices = 65000;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec2> uvs;  // missing entries read as (0, 0)
  std::vector<Color> colors;   // missing entries read as white
  std::vector<std::uint32_t> indices;
  void Clear() {
    positions.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
  }
  // Whether the data can be drawn: at most kMaxVertices, whole triangles, indices in range.
  bool Valid() const;
};

// Draws a mesh at its object's transform with the material and a texture (none: plain white, so
// vertex colours show as they are). In files: {"type": "MeshRenderer", "material": {"asset":
// ...}, "texture": {"asset": ...}}; the material is required there, the mesh comes from code.
class MeshRenderer : public Renderer {
  KESTRUNE_COMPONENT(MeshRenderer, Renderer)

 public:
  static void DescribeFields(FieldSet<MeshRenderer>& f);

  Mesh mesh;
  // Drawn instead of `mesh` while set: a mesh that its owner rewrites elsewhere and several
  // renderers may show.
  std::shared_ptr<const Mesh> sharedMesh;
  AssetRef<Texture> texture;

  const Mesh& drawnMesh() const { return sharedMesh ? *sharedMesh : mesh; }

  Texture* mainTexture() const override { return texture.get(); }
  // A mesh that is not Valid() is not drawn (and says so once in the log).
  bool HasGeometry() const override;
  Bounds bounds() const override;
  void AppendGeometry(std::vector<DrawVertex>& vertices, std::vector<std::uint32_t>& indices) const override;

 private:
  mutable bool warned_ = false;
};

}  // namespace kestrune::engine

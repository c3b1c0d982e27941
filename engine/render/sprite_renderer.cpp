/*
 * Turns a sprite, its flips and its tint into a textured quad in world space, and names the fields
 * that can be authored. Corners places the four points for both bounds and AppendGeometry, so the
 * measured extent matches what is drawn. A texture swap changes what mainTexture returns but not
 * the texture coordinates, which still come from the sprite's own texture; that is why
 * SetTextureSwap insists on equal sizes.
 */
#include "engine/render/sprite_renderer.h"

#include <fmt/format.h>
#include <glm/common.hpp>
#include <stdexcept>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/transform.h"

namespace kestrune::engine {

// Authored as any sprite reference: {"asset": path} or null.
template <>
struct FieldCodec<SpriteSlot> {
  static void Read(const json& v, SpriteSlot& out, LoadContext& ctx) {
    SpriteRef sprite;
    FieldCodec<SpriteRef>::Read(v, sprite, ctx);
    out = std::move(sprite);
  }
};

void SpriteRenderer::DescribeFields(FieldSet<SpriteRenderer>& f) {
  f.Add("sprite", &SpriteRenderer::sprite)
      .Add("flipX", &SpriteRenderer::flipX)
      .Add("flipY", &SpriteRenderer::flipY)
      .Add("color", &SpriteRenderer::color);
}

void SpriteRenderer::SetTextureSwap(std::shared_ptr<Texture> original, std::shared_ptr<Texture> look) {
  if (look) {
    // The sprites' rectangles become texture coordinates through their own texture's size.
    if (!original)
      throw std::invalid_argument(
          fmt::format("{}: a look texture needs the texture it stands in for", gameObject().name()));
    if (look->width() != original->width() || look->height() != original->height())
      throw std::invalid_argument(fmt::format(
          "{}: a look of {} x {} pixels can't stand in for a texture of {} x {}", gameObject().name(),
          look->width(), look->height(), original->width(), original->height()));
  }
  // Test look here, before the next line moves from it. A null look also drops the reference to
  // the original.
  swapOriginal_ = look ? std::move(original) : nullptr;
  swapLook_ = std::move(look);
}

void SpriteRenderer::Corners(glm::vec3 out[4]) const {
  glm::vec4 b = sprite->localBounds();
  // Negating and exchanging the edges keeps min below max: x from -0.2 to 0.8 becomes -0.8 to 0.2.
  if (flipX) b = {-b.z, b.y, -b.x, b.w};
  if (flipY) b = {b.x, -b.w, b.z, -b.y};
  const glm::mat4 m = transform().localToWorldMatrix();
  out[0] = glm::vec3(m * glm::vec4(b.x, b.y, 0, 1));
  out[1] = glm::vec3(m * glm::vec4(b.z, b.y, 0, 1));
  out[2] = glm::vec3(m * glm::vec4(b.z, b.w, 0, 1));
  out[3] = glm::vec3(m * glm::vec4(b.x, b.w, 0, 1));
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) {
    const glm::vec3 p = transform().position();
    return {p, p};
  }
  glm::vec3 c[4];
  Corners(c);
  // Starts from a real corner, since starting at zero would stretch the box to the world origin.
  // Rotation can make any corner the extreme one.
  Bounds b{c[0], c[0]};
  for (int i = 1; i < 4; ++i) {
    b.min = glm::min(b.min, c[i]);
    b.max = glm::max(b.max, c[i]);
  }
  return b;
}

// Needs a sprite: neither this nor Corners checks for null, so ask HasGeometry first.
void SpriteRenderer::AppendGeometry(std::vector<DrawVertex>& vertices,
                                    std::vector<std::uint32_t>& indices) const {
  glm::vec3 c[4];
  Corners(c);
  // The rectangle's top row is v top; a flip swaps which side of the quad takes which edge.
  glm::vec4 uv = sprite->uvRect();
  if (flipX) std::swap(uv.x, uv.z);
  if (flipY) std::swap(uv.y, uv.w);
  std::uint8_t tint[4];
  PremultipliedBytes(color.r, color.g, color.b, color.a, tint);
  // Indices count from the vertices already in the buffer: after 8 of them, this quad adds 8, 9,
  // 10, 8, 10, 11.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  const float us[4] = {uv.x, uv.z, uv.z, uv.x};
  const float vs[4] = {uv.w, uv.w, uv.y, uv.y};
  for (int i = 0; i < 4; ++i)
    vertices.push_back({c[i].x, c[i].y, c[i].z, us[i], vs[i], tint[0], tint[1], tint[2], tint[3]});
  for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
}

template void ComponentRegistry::Register<SpriteRenderer>();

}  // namespace kestrune::engine

#pragma once

#include "engine/core/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace kestrune::engine {

// Draws one sprite at its object's transform. An object may carry several, or children each with
// their own; flips mirror about the pivot.
class SpriteRenderer : public Renderer {
  KESTRUNE_COMPONENT(SpriteRenderer, Renderer)

 public:
  static void DescribeFields(FieldSet<SpriteRenderer>& f);

  SpriteRef sprite;  // none draws nothing
  bool flipX = false;
  bool flipY = false;
  Color color;  // tint, straight alpha

  Texture* mainTexture() const override { return sprite ? sprite->texture().get() : nullptr; }
  bool HasGeometry() const override { return static_cast<bool>(sprite); }
  Bounds bounds() const override;
  void AppendGeometry(std::vector<DrawVertex>& vertices, std::vector<std::uint32_t>& indices) const override;

 private:
  // The four corners in world space: bottom-left, bottom-right, top-right, top-left.
  void Corners(glm::vec3 out[4]) const;
};

}  // namespace kestrune::engine

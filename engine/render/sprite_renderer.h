#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/files/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_slot.h"

namespace kestrune::engine {

// Draws one sprite at its object's transform. An object may carry several, or children each with
// their own; flips mirror about the pivot.
class SpriteRenderer : public Renderer {
  KESTRUNE_COMPONENT(SpriteRenderer, Renderer)

 public:
  static void DescribeFields(FieldSet<SpriteRenderer>& f);
  ~SpriteRenderer() override { ++releases_; }

  // How many sprite renderers have been released, their memory given back. A cache of pointers
  // to renderers is right only at the count it was taken at; it only grows and is never reset.
  static std::uint64_t releaseCount() { return releases_; }

  SpriteSlot sprite;  // none draws nothing
  bool flipX = false;
  bool flipY = false;
  Color color;  // tint, straight alpha

  // Draws every sprite cut from `original` out of `look` instead: a copy of the same size in
  // other colours (a character's look), so each rectangle, and with it every animation, holds.
  // Throws when the sizes differ. A null look draws the sprites' own textures again. Not
  // authored and not copied into clones: whoever gives the look sets it.
  void SetTextureSwap(std::shared_ptr<Texture> original, std::shared_ptr<Texture> look);
  const std::shared_ptr<Texture>& swapLook() const { return swapLook_; }

  Texture* mainTexture() const override {
    if (!sprite) return nullptr;
    Texture* own = sprite->texture().get();
    return swapLook_ && own == swapOriginal_.get() ? swapLook_.get() : own;
  }
  bool HasGeometry() const override { return static_cast<bool>(sprite); }
  Bounds bounds() const override;
  void AppendGeometry(std::vector<DrawVertex>& vertices, std::vector<std::uint32_t>& indices) const override;

 private:
  // The four corners in world space: bottom-left, bottom-right, top-right, top-left.
  void Corners(glm::vec3 out[4]) const;

  std::shared_ptr<Texture> swapOriginal_, swapLook_;
  static inline std::uint64_t releases_ = 1;  // a cache at 0 was never filled
};

}  // namespace kestrune::engine

#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/texture.h"

namespace kestrune::engine {

struct RenderTextureOptions {
  // A full mipmap chain, made again after every drawing into the texture, so a picture shown
  // much smaller than its size stays smooth.
  bool mipmaps = false;
  FilterMode filter = FilterMode::Bilinear;
};

// A texture that a camera draws into, to be shown like any other texture (Sprite::Create, a
// RawImage). Its colour is RGBA with 8 bits a channel; it has its own 24-bit depth and 8-bit
// stencil buffer; it is read clamped at its edges. Its rows run top-down like a loaded image's.
// The GL objects go with the last owner of the RenderTexture (the colour texture with the last
// owner of texture()).
class RenderTexture {
 public:
  static constexpr int kMaxSide = 8192;
  static constexpr int kDepthBits = 24;

  // Throws when a side is not 1 to kMaxSide pixels.
  static std::shared_ptr<RenderTexture> Create(int width, int height, RenderTextureOptions options = {});
  ~RenderTexture();

  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }
  bool mipmaps() const { return texture_->mipmapped(); }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Makes it the draw target, building the GL objects first when needed.
  void BindAsTarget();
  // After drawing into it: the screen becomes the target again and the mipmaps follow the picture.
  void EndDrawing();

 private:
  RenderTexture() = default;
  std::shared_ptr<Texture> texture_;
  unsigned framebuffer_ = 0, depthStencil_ = 0;
  std::uint32_t madeIn_ = 0;
};

}  // namespace kestrune::engine

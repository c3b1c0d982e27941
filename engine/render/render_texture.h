#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/texture.h"

namespace kestrune::engine {

// A texture that a camera draws into (with its own stencil), to be shown like any other texture,
// for instance through Sprite::Create. Its rows run top-down like a loaded image's.
class RenderTexture {
 public:
  // Throws when a side is not 1 to 8192 pixels.
  static std::shared_ptr<RenderTexture> Create(int width, int height);
  ~RenderTexture();

  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Makes it the draw target, building the GL objects first when needed.
  void BindAsTarget();

 private:
  RenderTexture() = default;
  std::shared_ptr<Texture> texture_;
  unsigned framebuffer_ = 0, depthStencil_ = 0;
  std::uint32_t madeIn_ = 0;
};

}  // namespace kestrune::engine

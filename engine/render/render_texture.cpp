/*
 * Lets a texture serve as a draw target. Creation only checks the size and sets up the texture
 * object; the frame buffer and depth-stencil buffer are made at the first bind in a GL context,
 * and again after the context changes. A drawing goes between BindAsTarget and EndDrawing, which
 * hands the target back and refreshes the mipmaps.
 */
#include "engine/render/render_texture.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/render/gl_context.h"

namespace kestrune::engine {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, RenderTextureOptions options) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    throw std::runtime_error(fmt::format("A render texture of {} x {} pixels is not possible (1 to {} per side)",
                                         width, height, kMaxSide));
  std::shared_ptr<RenderTexture> rt(new RenderTexture);
  rt->texture_ = std::shared_ptr<Texture>(new Texture(width, height, options.filter));
  rt->texture_->mipmapped_ = options.mipmaps;
  return rt;
}

RenderTexture::~RenderTexture() {
  // Names from another context may now belong to other objects, so they must not be deleted.
  if (!GlContext::Owns(madeIn_)) return;
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &depthStencil_);
}

void RenderTexture::BindAsTarget() {
  if (!GlContext::Owns(madeIn_)) {
    texture_->Bind(0);  // allocates its storage in this context
    // Every level exists before the first drawing, so the texture is complete when sampled.
    if (mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->glTexture_, 0);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width(), height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      throw std::runtime_error("The render texture's frame buffer is not complete");
    }
    // Recorded only after the completeness check, so a failed build never counts as usable.
    madeIn_ = GlContext::generation();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void RenderTexture::EndDrawing() {
  // The texture stops being the target before its smaller levels are computed from level 0, the
  // only one drawn into.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!mipmaps() || !GlContext::Owns(madeIn_)) return;
  texture_->Bind(0);
  glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace kestrune::engine

/*
 * Draws the renderers each camera sees, then a screen overlay on top, through streamed GL buffers.
 * For a camera, Cull collects items with their sort keys, a sort puts them in drawing order, Build
 * writes their geometry and joins neighbours into batches, and Submit prepares the target and
 * hands over to DrawBatches. The overlay brings its own geometry and goes straight to DrawBatches.
 * Items, geometry and batches are members that each pass refills, so the steps depend on this
 * order.
 */
#include "engine/render/draw_list.h"

#include <epoxy/gl.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/objects/game_object.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/gl_context.h"
#include "engine/render/render_texture.h"

namespace kestrune::engine {

namespace {
// Whether a world box overlaps the view: its corners in clip space against the unit square.
bool InView(const glm::mat4& viewProjection, const Bounds& b) {
  // The bounds start inside out, so the first corner sets both. The projection is orthographic, so
  // w stays 1 and no division is needed. A turned box may pass without touching the view, as only
  // the rectangle around its corners is compared.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
    const glm::vec4 clip = viewProjection * glm::vec4(corner, 1);
    lo = glm::min(lo, glm::vec2(clip));
    hi = glm::max(hi, glm::vec2(clip));
  }
  return hi.x >= -1 && lo.x <= 1 && hi.y >= -1 && lo.y <= 1;
}

// Farther renderers come before nearer ones, since blended geometry drawn without a depth test
// must be painted back to front. std::sort is not stable, so the sequence settles the last ties.
bool DrawsBefore(const auto& a, const auto& b) {
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  if (a.distance != b.distance) return a.distance > b.distance;
  // Equal places: group by material and texture so they share draw calls.
  if (a.material != b.material) return a.material < b.material;
  if (a.texture != b.texture) return a.texture < b.texture;
  return a.sequence < b.sequence;
}

void SetStencil(StencilMode mode) {
  if (mode == StencilMode::None) {
    glDisable(GL_STENCIL_TEST);
    // WriteMask turns colour writes off, so going back to None has to turn them on again.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  switch (mode) {
    case StencilMode::WriteMask:
      // Each fragment that gets here sets the stencil to 1 and leaves the colour alone. Submit
      // clears the stencil to 0, so 1 marks the inside of a mask.
      glStencilFunc(GL_ALWAYS, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      break;
    case StencilMode::VisibleInsideMask:
    case StencilMode::VisibleOutsideMask:
      glStencilFunc(mode == StencilMode::VisibleInsideMask ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      break;
    case StencilMode::None:
      break;
  }
}
}  // namespace

DrawList::DrawList() : white_(Texture::FromPixels(1, 1, {255, 255, 255, 255}, FilterMode::Point)) {}

DrawList::~DrawList() {
  // GL names mean something only in the context that made them; in another they could belong to
  // other objects.
  if (!GlContext::Owns(madeIn_)) return;
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
}

void DrawList::EnsureGl() {
  if (GlContext::Owns(madeIn_)) return;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  // Each pass points the attributes at its own place in the buffer (DrawBatches).
  for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
  glBindVertexArray(0);
  // New buffers have no storage yet, so the stream records start over with them.
  vertexStream_ = {};
  indexStream_ = {};
  madeIn_ = GlContext::generation();
}

void DrawList::RenderAllCameras() {
  // A copy, since camera callbacks may enable or disable cameras and so change the list, and since
  // sorting the list itself would break the index each camera keeps into it.
  cameras_.assign(Camera::allCameras().begin(), Camera::allCameras().end());
  // Texture cameras first, so the screen cameras show this frame's pictures.
  std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    const bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
    if (at != bt) return at;
    return a->depth < b->depth;
  });
  int calls = 0, drawn = 0;
  for (Camera* camera : cameras_) {
    RenderCamera(*camera);
    // RenderCamera sets both counters back to 0, so the sums are kept in locals until the end.
    calls += drawCalls_;
    drawn += drawnRenderers_;
  }
  drawCalls_ = 0;
  RenderOverlay();
  drawCalls_ += calls;
  drawnRenderers_ = drawn;
}

void DrawList::RenderCamera(Camera& camera) {
  drawCalls_ = drawnRenderers_ = 0;
  if (!camera.CanView()) return;
  // Pre-cull callbacks run before matrices and bounds are read, so what they move counts in this
  // pass. Pre-render callbacks run after Cull has copied the sort keys, so a sortingOrder changed
  // there does not affect this pass.
  Camera::SendPreCull(camera);
  Cull(camera);
  Camera::SendPreRender(camera);
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return DrawsBefore(a, b); });
  Build();
  Submit(camera);
}

void DrawList::Cull(Camera& camera) {
  items_.clear();
  const glm::mat4 view = camera.worldToCameraMatrix();
  const glm::mat4 viewProjection = camera.projectionMatrix() * view;
  const auto& renderers = Renderer::All();
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    Renderer* r = renderers[i];
    const int layer = r->gameObject().layer();
    // The range test comes first because shifting by a negative count or by 32 and more is
    // undefined. A mask of 5 lets layers 0 and 2 through.
    if (layer < 0 || layer > 31 || !(camera.cullingMask & (1u << layer))) continue;
    if (!r->HasGeometry() || !InView(viewProjection, r->bounds())) continue;
    const Texture* texture = r->mainTexture();
    // Camera space looks down -z: the distance in front is -z.
    const float distance = -(view * glm::vec4(r->transform().position(), 1)).z;
    if (!std::isfinite(distance)) continue;  // no place in the order (and NaN would break the sort)
    // Renderers without a texture get the white texture's id, matching the fallback in Build, so
    // they sort together and can share a batch.
    items_.push_back({r->sortingLayer, r->sortingOrder, distance, r->drawMaterial().id(),
                      texture ? texture->id() : white_->id(), static_cast<int>(i), r});
  }
}

void DrawList::Build() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  for (const Item& item : items_) {
    Renderer& r = *item.renderer;
    const auto first = static_cast<std::uint32_t>(indices_.size());
    r.AppendGeometry(vertices_, indices_);
    const auto count = static_cast<std::uint32_t>(indices_.size()) - first;
    Material* material = &r.drawMaterial();
    Texture* texture = r.mainTexture() ? r.mainTexture() : white_.get();
    const MaterialProperties* block = r.propertyBlock.empty() ? nullptr : &r.propertyBlock;
    // Only neighbours in the sorted order may join, or the painting order would change. A property
    // block belongs to one renderer, so that renderer keeps a batch to itself. Items A, A, B with
    // 6 indices each, where the two A share material and texture, give a batch of 12 indices at 0
    // and one of 6 at 12.
    if (!batches_.empty() && !block && !batches_.back().block && batches_.back().material == material &&
        batches_.back().texture == texture)
      batches_.back().indexCount += count;
    else
      batches_.push_back({material, texture, block, first, count, {}, r.transform().localToWorldMatrix()});
  }
  drawnRenderers_ = static_cast<int>(items_.size());
}

void DrawList::Submit(Camera& camera) {
  EnsureGl();
  const bool toTexture = camera.targetTexture != nullptr;
  if (toTexture)
    camera.targetTexture->BindAsTarget();
  else
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const glm::vec4 p = camera.pixelRect();
  const GLint x = static_cast<GLint>(p.x), y = static_cast<GLint>(p.y);
  const GLsizei w = static_cast<GLsizei>(p.z), h = static_cast<GLsizei>(p.w);
  glViewport(x, y, w, h);
  // glClear ignores the viewport but obeys the scissor box, which keeps a camera from clearing
  // outside its own rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // glClear obeys the colour and stencil masks too, so both are opened first, whatever was drawn
  // before.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearStencil(0);
  GLbitfield clear = GL_STENCIL_BUFFER_BIT;
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    const Color& c = camera.backgroundColor;
    // Multiplied by alpha to match the blending in DrawBatches: red 1 at alpha 0.5 is stored as
    // 0.5.
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  glClear(clear);

  glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  // A texture is read with v = 0 at its top row; GL writes row 0 at the bottom, so flip.
  if (toTexture) viewProjection = glm::scale(glm::mat4(1), glm::vec3(1, -1, 1)) * viewProjection;
  DrawBatches(viewProjection, vertices_, indices_);
  SetStencil(StencilMode::None);
  glDisable(GL_SCISSOR_TEST);
  if (toTexture) camera.targetTexture->EndDrawing();
}

std::size_t DrawList::Stream(unsigned target, StreamBuffer& buffer, const void* data, std::size_t bytes) {
  // Each pass writes behind the last one; a buffer is given fresh storage only when full, so
  // the driver neither waits for earlier draws nor allocates a buffer every pass.
  if (buffer.used + bytes > buffer.bytes) {
    // Leaves room for about eight passes of this size and never shrinks. Earlier draws keep the
    // old storage, so writing can start at 0 again.
    buffer.bytes = std::max({bytes * 8, buffer.bytes, kMinStreamBytes});
    glBufferData(target, static_cast<GLsizeiptr>(buffer.bytes), nullptr, GL_STREAM_DRAW);
    buffer.used = 0;
  }
  const std::size_t offset = buffer.used;
  // Unsynchronized means GL does not wait for draws that still read the buffer. That holds only
  // because the bytes from `used` on have not been written since this storage was made.
  void* to = glMapBufferRange(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                              GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
  if (to) {
    std::memcpy(to, data, bytes);
    glUnmapBuffer(target);
  } else {
    glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
  }
  // Offsets stay aligned to a vertex and an index.
  buffer.used = offset + (bytes + 63) / 64 * 64;
  return offset;
}

void DrawList::DrawBatches(const glm::mat4& viewProjection, std::span<const DrawVertex> vertices,
                           std::span<const std::uint32_t> indices) {
  // Mapping a range of length 0 is a GL error, so an empty pass must stop here.
  if (indices.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const std::size_t vertexAt = Stream(GL_ARRAY_BUFFER, vertexStream_, vertices.data(), vertices.size_bytes());
  const std::size_t indexAt = Stream(GL_ELEMENT_ARRAY_BUFFER, indexStream_, indices.data(), indices.size_bytes());
  // The indices count from this pass's first vertex.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                        reinterpret_cast<void*>(vertexAt + offsetof(DrawVertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                        reinterpret_cast<void*>(vertexAt + offsetof(DrawVertex, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DrawVertex),
                        reinterpret_cast<void*>(vertexAt + offsetof(DrawVertex, r)));
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  // The vertical flip for texture targets reverses the winding of triangles, so face culling would
  // treat them differently from those on the screen.
  glDisable(GL_CULL_FACE);
  for (const Batch& batch : batches_) {
    Shader& shader = batch.material->shader();
    if (!shader.Use()) continue;  // logged once when it failed to build
    glUniformMatrix4fv(shader.UniformLocation("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Only mask writers pass their real cutoff; the others get -1, which lies below the whole 0..1
    // range of alpha.
    glUniform1f(shader.UniformLocation("alphaCutoff"),
                batch.material->stencil == StencilMode::WriteMask ? batch.material->alphaCutoff : -1.0f);
    const OverlayClip& clip = batch.clip;
    glUniform4f(shader.UniformLocation("clipRect"), clip.minX, clip.minY, clip.maxX, clip.maxY);
    glUniform1f(shader.UniformLocation("clipSoftness"), clip.softness);
    // Shaders that move a sprite in its own plane (translation, shear, rotation) read these.
    if (const int at = shader.UniformLocation("rendererMatrix"); at >= 0) {
      // The inverse is computed only for shaders that have the uniform. The locations above need
      // no such test, as GL ignores a value set at -1.
      const glm::mat4 inverse = glm::inverse(batch.rendererMatrix);
      glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(batch.rendererMatrix));
      glUniformMatrix4fv(shader.UniformLocation("rendererMatrixInverse"), 1, GL_FALSE, glm::value_ptr(inverse));
    }
    batch.material->properties.Apply(shader, 1);
    // The block goes on after the material's own properties, so that its values win where both set
    // the same one. It is taken off after the draw, as the next batch may use the same shader.
    if (batch.block) batch.block->Apply(shader, 4);
    batch.texture->Bind(0);
    SetStencil(batch.material->stencil);
    // The last argument is an offset in bytes: with indexAt 1024 and firstIndex 12 it is 1024 + 12
    // * 4 = 1072.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(indexAt + std::size_t{batch.firstIndex} * sizeof(std::uint32_t)));
    if (batch.block) batch.block->Unapply(shader);
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

void DrawList::RenderOverlay() {
  if (!overlaySource_) return;
  overlay_.Clear();
  overlaySource_(overlay_);
  if (overlay_.indices().empty()) return;
  EnsureGl();
  // The overlay's runs become the batches of one more pass, in the order they were added.
  batches_.clear();
  for (const ScreenOverlay::Run& run : overlay_.runs())
    batches_.push_back({run.material, run.texture ? run.texture : white_.get(), nullptr, run.firstIndex, run.indexCount,
                        run.clip});
  const DeviceInfo& info = Device::info();
  // A screen size of 0 would make the projection divide by zero.
  const int width = std::max(info.screenWidth, 1), height = std::max(info.screenHeight, 1);
  // Nothing is cleared here, so the overlay blends over the cameras' pictures. Its projection
  // takes pixels, with (0, 0) at the bottom left.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  DrawBatches(pixels, overlay_.vertices(), overlay_.indices());
  SetStencil(StencilMode::None);
}

}  // namespace kestrune::engine

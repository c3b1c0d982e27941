/*
 * Draws the physics world's debug lines and the game's own as coloured line vertices over whatever
 * the frame already holds. Draw settles the view first, from a scene camera or else from the fixed
 * rectangle, and passes the combined matrix to DrawLines. DrawLines refills the two member buffers
 * on each call and hands all the vertices over in one go.
 */
#include "app/physics_debug_view.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/loop/debug_lines.h"
#include "engine/render/camera.h"

namespace kestrune {

namespace {
const engine::Camera* ViewingCamera() {
  const engine::Camera* best = nullptr;
  // The strict comparison leaves the earlier camera in place when two share the lowest depth.
  for (const engine::Camera* camera : engine::Camera::allCameras())
    if (camera->isActiveAndEnabled() && camera->CanView() && (!best || camera->depth < best->depth))
      best = camera;
  return best;
}
}  // namespace

void PhysicsDebugView::Draw(float aspect) {
  if (const engine::Camera* camera = ViewingCamera()) {
    const glm::vec4 r = camera->pixelRect();
    glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z),
               static_cast<GLsizei>(r.w));
    DrawLines(camera->projectionMatrix() * camera->worldToCameraMatrix());
    return;
  }
  // With halfHeight 6 and an aspect of 1.5 the half width is 9, so the default center shows x from
  // -9 to 9 and y from -2 to 10.
  const float halfWidth = halfHeight * aspect;
  DrawLines(
      glm::ortho(center.x - halfWidth, center.x + halfWidth, center.y - halfHeight, center.y + halfHeight));
}

void PhysicsDebugView::DrawLines(const glm::mat4& viewProjection) {
  if (!renderer_) renderer_ = engine::LineRenderer::Create();
  engine::Physics2D::GetDebugLines(lines_);
  vertices_.clear();
  // Box2D's pastel colours vanish on the light sky; darker ones keep their hue and stand out.
  constexpr float kShade = 0.45f;
  for (const auto& line : lines_) {
    const auto& c = line.color;
    vertices_.push_back({line.a.x, line.a.y, c.r * kShade, c.g * kShade, c.b * kShade, 1.0f});
    vertices_.push_back({line.b.x, line.b.y, c.r * kShade, c.g * kShade, c.b * kShade, 1.0f});
  }
  // The game's own debug lines (force arrows, rays, points) in the colours they were drawn with.
  for (const engine::DebugLine& line : engine::DebugLines::lines()) {
    const auto& c = line.color;
    vertices_.push_back({line.from.x, line.from.y, c.r, c.g, c.b, c.a});
    vertices_.push_back({line.to.x, line.to.y, c.r, c.g, c.b, c.a});
  }
  renderer_->Draw(vertices_, viewProjection);
}

}  // namespace kestrune

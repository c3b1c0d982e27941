#include "app/physics_debug_view.h"

namespace kestrune {

void PhysicsDebugView::Draw(float aspect) {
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
  renderer_->Draw(vertices_, center, halfHeight, aspect);
}

}  // namespace kestrune

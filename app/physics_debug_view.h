#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/physics/physics_2d.h"
#include "engine/render/line_renderer.h"

namespace kestrune {

// The window's view of the physics world: every collider and joint as an outline, coloured by
// Box2D's body state (awake, asleep, static, kinematic, not simulated), and over them the debug
// lines the game draws (engine/loop/debug_lines.h).
class PhysicsDebugView {
 public:
  // The world rectangle shown: halfHeight units above and below center.
  glm::vec2 center{0.0f, 4.0f};
  float halfHeight = 6.0f;

  // Draws into the current GL context and viewport; the shader is compiled on the first call.
  // The scene's camera with the lowest depth that can view decides what is seen, so the
  // outlines lie on the sprites; without one the rectangle above is shown at the aspect given.
  void Draw(float aspect);

 private:
  void DrawLines(const glm::mat4& viewProjection);

  std::unique_ptr<engine::LineRenderer> renderer_;
  std::vector<engine::Physics2D::DebugLine> lines_;  // kept between frames
  std::vector<engine::LineRenderer::Vertex> vertices_;
};

}  // namespace kestrune

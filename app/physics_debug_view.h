#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/physics/physics_2d.h"
#include "engine/render/line_renderer.h"

namespace kestrune {

// The window's view of the physics world: every collider and joint as an outline, coloured by
// Box2D's body state (awake, asleep, static, kinematic, not simulated).
class PhysicsDebugView {
 public:
  // The world rectangle shown: halfHeight units above and below center.
  glm::vec2 center{0.0f, 4.0f};
  float halfHeight = 6.0f;

  // Draws into the current GL context; the shader is compiled on the first call.
  void Draw(float aspect);

 private:
  std::unique_ptr<engine::LineRenderer> renderer_;
  std::vector<engine::Physics2D::DebugLine> lines_;  // kept between frames
  std::vector<engine::LineRenderer::Vertex> vertices_;
};

}  // namespace kestrune

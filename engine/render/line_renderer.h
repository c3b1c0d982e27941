#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <span>

namespace kestrune::engine {

// Draws coloured line segments in world space through an orthographic view, with the line
// shader of the asset folder. Needs the window's GL context to be current.
class LineRenderer {
 public:
  struct Vertex {
    float x, y;
    float r, g, b, a;
  };

  // Compiles "shaders/line.vert" and "shaders/line.frag"; throws with the compiler's log on failure.
  static std::unique_ptr<LineRenderer> Create();
  ~LineRenderer();

  // Segments are vertex pairs in world units, drawn through viewProjection into the current
  // viewport.
  void Draw(std::span<const Vertex> vertices, const glm::mat4& viewProjection);

 private:
  LineRenderer() = default;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0;
  int viewProjectionLocation_ = -1;
};

}  // namespace kestrune::engine

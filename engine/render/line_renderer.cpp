/*
 * Draws batches of line segments with one program and one vertex buffer. Create builds the program
 * and records the vertex layout in a vertex array; Draw refills the buffer with the caller's
 * vertices and draws them all in one call. Draw leaves its program current and blending on, so
 * whatever draws next must set its own.
 */
#include "engine/render/line_renderer.h"

#include <epoxy/gl.h>
#include <string>

#include "engine/core/files/resources.h"
#include "engine/render/shader.h"

namespace kestrune::engine {

std::unique_ptr<LineRenderer> LineRenderer::Create() {
  std::unique_ptr<LineRenderer> r(new LineRenderer);
  r->program_ = BuildProgram("shaders/line", Resources::ReadText("shaders/line.vert"),
                             Resources::ReadText("shaders/line.frag"));
  r->viewProjectionLocation_ = glGetUniformLocation(r->program_, "viewProjection");

  glGenVertexArrays(1, &r->vao_);
  glGenBuffers(1, &r->vbo_);
  glBindVertexArray(r->vao_);
  glBindBuffer(GL_ARRAY_BUFFER, r->vbo_);
  // The vertex array captures the buffer bound at this call, so vbo_ is bound first. A vertex is
  // 24 bytes: position at offset 0, colour at offset 8.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glBindVertexArray(0);
  return r;
}

LineRenderer::~LineRenderer() {
  // A name is still 0 when Create threw before making it, as when the program fails to build.
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

void LineRenderer::Draw(std::span<const Vertex> vertices, const glm::mat4& viewProjection) {
  if (vertices.empty()) return;
  glUseProgram(program_);
  glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, &viewProjection[0][0]);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Orphan and refill: the buffer keeps its storage while the line count stays the same.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
               GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

}  // namespace kestrune::engine

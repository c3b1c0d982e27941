#include "engine/render/line_renderer.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stdexcept>
#include <string>

#include "engine/core/resources.h"

namespace kestrune::engine {

namespace {
// One shader body serves GL 3.3 core and GLES 3.0; only the version line differs.
constexpr const char* kVersionLine = "#version 330 core\n";

GLuint Compile(GLenum kind, const std::string& path) {
  const std::string source = kVersionLine + Resources::ReadText(path);
  const char* text = source.c_str();
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(fmt::format("{}: {}", path, log));
  }
  return shader;
}
}  // namespace

std::unique_ptr<LineRenderer> LineRenderer::Create() {
  std::unique_ptr<LineRenderer> r(new LineRenderer);
  const GLuint vs = Compile(GL_VERTEX_SHADER, "shaders/line.vert");
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, "shaders/line.frag");
  r->program_ = glCreateProgram();
  glAttachShader(r->program_, vs);
  glAttachShader(r->program_, fs);
  glLinkProgram(r->program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(r->program_, GL_LINK_STATUS, &ok);
  if (!ok) throw std::runtime_error("The line shader does not link");
  r->centerLocation_ = glGetUniformLocation(r->program_, "viewCenter");
  r->halfSizeLocation_ = glGetUniformLocation(r->program_, "viewHalfSize");

  glGenVertexArrays(1, &r->vao_);
  glGenBuffers(1, &r->vbo_);
  glBindVertexArray(r->vao_);
  glBindBuffer(GL_ARRAY_BUFFER, r->vbo_);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glBindVertexArray(0);
  return r;
}

LineRenderer::~LineRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

void LineRenderer::Draw(std::span<const Vertex> vertices, glm::vec2 center, float halfHeight, float aspect) {
  if (vertices.empty()) return;
  glUseProgram(program_);
  glUniform2f(centerLocation_, center.x, center.y);
  glUniform2f(halfSizeLocation_, halfHeight * aspect, halfHeight);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Orphan and refill: the buffer keeps its storage while the line count stays the same.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

}  // namespace kestrune::engine

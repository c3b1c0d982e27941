/*
 * Loads shader sources and builds them into GL programs on demand. Loading only reads text; the
 * first Use or UniformLocation in a context compiles, links and assigns the sampler units. The
 * context generation of the last success and the last failure decides whether to reuse, rebuild or
 * give up, and cached uniform locations last only as long as the program they came from.
 */
#include "engine/render/shader.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/core/files/resources.h"
#include "engine/platform/log.h"
#include "engine/render/gl_context.h"

namespace kestrune::engine {

namespace {
// GLSL wants the version before anything else, so the source files must not carry their own. It
// also shifts their lines down by one in the driver's log.
constexpr const char* kVersionLine = "#version 330 core\n";

GLuint Compile(GLenum kind, const std::string& source, const std::string& file) {
  const std::string text = kVersionLine + source;
  const char* chars = text.c_str();
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &chars, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(fmt::format("{}: {}", file, log));
  }
  return shader;
}
}  // namespace

unsigned BuildProgram(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name + ".vert");
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name + ".frag");
  } catch (...) {
    // The vertex shader already exists when the fragment shader fails, so it is freed before the
    // error goes on.
    glDeleteShader(vs);
    throw;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error(fmt::format("{} does not link: {}", name, log));
  }
  return program;
}

std::shared_ptr<Shader> Shader::LoadAsset(const std::string& name) {
  // Sources are read at load, so a missing file is reported where the shader is named. A NUL
  // would end the source early for the driver.
  auto read = [&](const char* extension) {
    std::string text = Resources::ReadText(name + extension);
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos)
      throw std::runtime_error(fmt::format("{}{}: holds a NUL byte at byte {}", name, extension, nul));
    return text;
  };
  return std::shared_ptr<Shader>(new Shader(name, read(".vert"), read(".frag")));
}

Shader::Shader(std::string name, std::string vertex, std::string fragment)
    : name_(std::move(name)), vertexSource_(std::move(vertex)), fragmentSource_(std::move(fragment)) {}

Shader::~Shader() {
  if (GlContext::Owns(madeIn_)) glDeleteProgram(program_);
}

bool Shader::Build() {
  // A failure is remembered per context, so a broken shader costs no compile and no log line on
  // later calls.
  if (GlContext::Owns(failedIn_)) return false;
  // Locations belong to one linked program and may differ in the next.
  locations_.clear();
  GLuint program = 0;
  try {
    program = BuildProgram(name_, vertexSource_, fragmentSource_);
  } catch (const std::exception& e) {
    failedIn_ = GlContext::generation();
    Log::Error(fmt::format("Shader {} can't be used: {}", name_, e.what()));
    return false;
  }
  program_ = program;
  madeIn_ = GlContext::generation();
  // Samplers are bound by unit once: the main texture on 0, the mask on 1.
  glUseProgram(program_);
  // A uniform the program doesn't use has location -1 and is skipped. Setting the units needs this
  // program to be current.
  if (int main = glGetUniformLocation(program_, "mainTex"); main >= 0) glUniform1i(main, 0);
  if (int mask = glGetUniformLocation(program_, "_MaskTex"); mask >= 0) glUniform1i(mask, 1);
  return true;
}

bool Shader::Use() {
  if (!GlContext::Owns(madeIn_) && !Build()) return false;
  glUseProgram(program_);
  return true;
}

int Shader::UniformLocation(std::string_view uniform) {
  if (!GlContext::Owns(madeIn_) && !Build()) return -1;
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  // The view may lack a terminating NUL, so GL gets a string copy. A result of -1 is cached too,
  // so a missing uniform is asked for once per program.
  const int location = glGetUniformLocation(program_, std::string(uniform).c_str());
  locations_.emplace(std::string(uniform), location);
  return location;
}

}  // namespace kestrune::engine

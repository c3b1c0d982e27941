/*
 * Stores named shader values, sends them to OpenGL, and builds materials from files or in code.
 * The setters keep one entry per name through Slot; Apply walks the entries to set uniforms on the
 * current program, and Unapply walks them again to zero them. LoadAsset checks a file field by
 * field, throws at the first bad one, and fills a material made by Create. The built-in sprite
 * materials share one shader and differ in their stencil mode.
 */
#include "engine/render/material.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/files/authored_json.h"
#include "engine/core/scenes/load_context.h"

namespace kestrune::engine {

namespace {
// Ids start at 1 and go up by one per material, so two materials with the same shader and values
// still have different ids.
std::uint32_t NextId() {
  static std::uint32_t next = 1;
  return next++;
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(fmt::format("{}: {}", where, what));
}

// One program per shader name, through the resource cache.
std::shared_ptr<Shader> SharedShader(const std::string& name) {
  // The cast is sound because the cache key includes the Shader type. If loading throws, nothing
  // is cached and the next call tries again.
  if (auto cached = Resources::FindCached(typeid(Shader), name))
    return std::static_pointer_cast<Shader>(cached);
  auto shader = Shader::LoadAsset(name);
  Resources::Cache(typeid(Shader), name, shader);
  return shader;
}

// Loaded on first use and kept by the static until the program exits.
std::shared_ptr<Shader> SpriteShader() {
  static const auto shader = Shader::LoadAsset("shaders/sprite");
  return shader;
}
}  // namespace

// Finds the entry or appends one, so setting a name again replaces its value and may change its
// kind. The reference points into values_: adding another name can move the entries, so use it at
// once.
MaterialProperties::Value& MaterialProperties::Slot(const std::string& name) {
  for (Value& v : values_)
    if (v.name == name) return v;
  values_.push_back({name, Value::Kind::Float, {}, glm::mat4(1.0f), nullptr});
  return values_.back();
}

void MaterialProperties::SetFloat(const std::string& name, float value) {
  Value& v = Slot(name);
  v.kind = Value::Kind::Float;
  v.vector = {value, 0, 0, 0};
}

void MaterialProperties::SetVector(const std::string& name, glm::vec4 value) {
  Value& v = Slot(name);
  v.kind = Value::Kind::Vector;
  v.vector = value;
}

void MaterialProperties::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  Value& v = Slot(name);
  v.kind = Value::Kind::Texture;
  v.texture = std::move(texture);
}

void MaterialProperties::SetMatrix(const std::string& name, const glm::mat4& value) {
  Value& v = Slot(name);
  v.kind = Value::Kind::Matrix;
  v.matrix = value;
}

// Names are unique, so the search ends at the first match; a name held as another kind gives null,
// with no conversion. The getters return pointers into the list, which adding a name or clearing
// can invalidate.
const MaterialProperties::Value* MaterialProperties::Find(const std::string& name, Value::Kind kind) const {
  for (const Value& v : values_)
    if (v.name == name) return v.kind == kind ? &v : nullptr;
  return nullptr;
}

const float* MaterialProperties::GetFloat(const std::string& name) const {
  const Value* v = Find(name, Value::Kind::Float);
  return v ? &v->vector.x : nullptr;
}
const glm::vec4* MaterialProperties::GetVector(const std::string& name) const {
  const Value* v = Find(name, Value::Kind::Vector);
  return v ? &v->vector : nullptr;
}
const glm::mat4* MaterialProperties::GetMatrix(const std::string& name) const {
  const Value* v = Find(name, Value::Kind::Matrix);
  return v ? &v->matrix : nullptr;
}
const Texture* MaterialProperties::GetTexture(const std::string& name) const {
  const Value* v = Find(name, Value::Kind::Texture);
  return v ? v->texture.get() : nullptr;
}

// The shader's program must already be current, because the glUniform calls act on the current
// program while the locations come from the shader passed in.
void MaterialProperties::Apply(Shader& shader, int firstUnit) const {
  int unit = firstUnit;
  for (const Value& v : values_) {
    const int location = shader.UniformLocation(v.name);
    // The shader has no active uniform of this name. Skipping here also keeps an unused texture
    // from taking a unit.
    if (location < 0) continue;
    switch (v.kind) {
      case Value::Kind::Float:
        glUniform1f(location, v.vector.x);
        break;
      case Value::Kind::Vector:
        glUniform4f(location, v.vector.x, v.vector.y, v.vector.z, v.vector.w);
        break;
      case Value::Kind::Texture:
        if (!v.texture) break;
        v.texture->Bind(unit);
        // The unit advances only for a texture really bound: from firstUnit 1, a texture, a null
        // one and another texture use units 1 and 2.
        glUniform1i(location, unit++);
        break;
      case Value::Kind::Matrix:
        glUniformMatrix4fv(location, 1, GL_FALSE, &v.matrix[0][0]);
        break;
    }
  }
}

// Goes by the names held now, so the set must not lose names between Apply and Unapply, or their
// uniforms keep the old values. A name the material also sets becomes 0 too, so the material's
// values must be applied again before it draws.
void MaterialProperties::Unapply(Shader& shader) const {
  static const glm::mat4 zero(0.0f);
  for (const Value& v : values_) {
    const int location = shader.UniformLocation(v.name);
    if (location < 0) continue;
    switch (v.kind) {
      case Value::Kind::Float: glUniform1f(location, 0); break;
      case Value::Kind::Vector: glUniform4f(location, 0, 0, 0, 0); break;
      case Value::Kind::Texture: break;  // a sampler left bound reads nothing once its scale is 0
      case Value::Kind::Matrix: glUniformMatrix4fv(location, 1, GL_FALSE, &zero[0][0]); break;
    }
  }
}

Material::Material() : id_(NextId()) {}

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader, StencilMode stencil) {
  // Refusing null here is what lets shader() dereference without a check.
  if (!shader) throw std::runtime_error("A material needs a shader");
  std::shared_ptr<Material> m(new Material);
  m->shader_ = std::move(shader);
  m->stencil = stencil;
  return m;
}

std::shared_ptr<Material> Material::LoadAsset(const std::string& path) {
  using json = nlohmann::json;
  const json file = AuthoredJson::Parse(path);
  LoadContext ctx(path);
  AuthoredJson::RefuseUnknownKeys(file, {"shader", "stencil", "alphaCutoff", "floats", "colors"}, ctx);
  // The order matters: operator[] on a const json must not be given a missing key, so contains is
  // tested first.
  if (!file.is_object() || !file.contains("shader") || !file["shader"].is_string())
    Fail(path, "'shader' must name a shader, such as \"shaders/sprite\"");
  std::shared_ptr<Material> m;
  // Rethrown so that the message starts with the material's path as well as the shader's own
  // error.
  try {
    m = Create(SharedShader(file["shader"].get<std::string>()));
  } catch (const std::exception& e) {
    Fail(path, e.what());
  }
  if (file.contains("stencil")) {
    const json& s = file["stencil"];
    // A value that is not a string becomes an empty name, which matches no mode and ends in the
    // same error as a misspelt one.
    const std::string name = s.is_string() ? s.get<std::string>() : "";
    if (name == "None")
      m->stencil = StencilMode::None;
    else if (name == "WriteMask")
      m->stencil = StencilMode::WriteMask;
    else if (name == "VisibleInsideMask")
      m->stencil = StencilMode::VisibleInsideMask;
    else if (name == "VisibleOutsideMask")
      m->stencil = StencilMode::VisibleOutsideMask;
    else
      Fail(path, "'stencil' must be None, WriteMask, VisibleInsideMask or VisibleOutsideMask");
  }
  if (file.contains("alphaCutoff")) {
    const json& a = file["alphaCutoff"];
    if (!a.is_number() || !(a.get<double>() >= 0 && a.get<double>() <= 1))
      Fail(path, "'alphaCutoff' must be 0 to 1");
    m->alphaCutoff = a.get<float>();
  }
  // Floats are read first, so a name in both groups ends up as a colour. The limit counts per
  // group: 64 floats and 64 colours together are accepted.
  for (const char* group : {"floats", "colors"}) {
    if (!file.contains(group)) continue;
    if (!file[group].is_object()) Fail(path, fmt::format("'{}' must be an object", group));
    if (file[group].size() > kMaxProperties) Fail(path, fmt::format("'{}' has more than {} names", group, kMaxProperties));
    for (const auto& [name, value] : file[group].items()) {
      const std::string where = fmt::format("{}.{}", group, name);
      if (name.empty()) Fail(path, fmt::format("'{}' names a property with the empty name", group));
      // Checked as the float the shader gets: 1e39 is a finite double but an infinite float.
      auto fits = [](const json& n) { return n.is_number() && std::isfinite(n.get<float>()); };
      if (group[0] == 'f') {
        if (!fits(value)) Fail(path, where + " must be a number within the float range");
        m->properties.SetFloat(name, value.get<float>());
      } else {
        // Alpha has no default: three numbers are refused.
        if (!value.is_array() || value.size() != 4) Fail(path, where + " must be [r, g, b, a]");
        glm::vec4 c;
        for (int i = 0; i < 4; ++i) {
          if (!fits(value[i])) Fail(path, where + " must be [r, g, b, a], numbers within the float range");
          c[i] = value[i].get<float>();
        }
        m->properties.SetColor(name, c);
      }
    }
  }
  return m;
}

// Made on the first call and shared from then on, so changing its properties affects every
// renderer that uses it.
const std::shared_ptr<Material>& Material::DefaultSprite() {
  static const auto m = Create(SpriteShader());
  return m;
}

const std::shared_ptr<Material>& Material::SpriteMask() {
  static const auto m = Create(SpriteShader(), StencilMode::WriteMask);
  return m;
}

const std::shared_ptr<Material>& Material::MaskedSprite() {
  static const auto m = Create(SpriteShader(), StencilMode::VisibleInsideMask);
  return m;
}

}  // namespace kestrune::engine

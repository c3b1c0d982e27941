#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/resources.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace kestrune::engine {

// How a material uses the stencil buffer, which sprite masks are made of. A mask draws nothing
// visible: where its sprite has alpha above `alphaCutoff` it marks the stencil. Masked sprites
// then show only inside (or only outside) the marks. Each camera starts with an empty stencil.
enum class StencilMode { None, WriteMask, VisibleInsideMask, VisibleOutsideMask };

// Named shader values: floats, vectors, colours and textures. Materials hold one set; a renderer
// may hold a second (its property block) that overrides the material's for that renderer only.
class MaterialProperties {
 public:
  void SetFloat(const std::string& name, float value);
  void SetVector(const std::string& name, glm::vec4 value);
  void SetColor(const std::string& name, glm::vec4 value) { SetVector(name, value); }
  void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
  void SetMatrix(const std::string& name, const glm::mat4& value);
  // The value set under a name as that kind; null when none is.
  const float* GetFloat(const std::string& name) const;
  const glm::vec4* GetVector(const std::string& name) const;
  const glm::mat4* GetMatrix(const std::string& name) const;
  const Texture* GetTexture(const std::string& name) const;
  bool empty() const { return values_.empty(); }
  void Clear() { values_.clear(); }
  // Sets every value on the current program; textures take units from `firstUnit` on.
  void Apply(Shader& shader, int firstUnit) const;
  // Sets each of its names back to 0 on the current program (a uniform's value before any set),
  // so a renderer drawn after one with a block does not inherit its values.
  void Unapply(Shader& shader) const;

 private:
  struct Value {
    std::string name;
    enum class Kind { Float, Vector, Texture, Matrix } kind;
    glm::vec4 vector{0.0f};
    glm::mat4 matrix{1.0f};
    std::shared_ptr<Texture> texture;
  };
  Value& Slot(const std::string& name);
  const Value* Find(const std::string& name, Value::Kind kind) const;
  std::vector<Value> values_;
};

// A shader plus its properties and stencil use. Materials are shared by every renderer that
// names them; a renderer that needs its own values uses a property block, not a copy.
class Material {
 public:
  // {"shader": "shaders/sprite", "stencil": "VisibleInsideMask", "alphaCutoff": 0.5,
  //  "floats": {"name": 1}, "colors": {"name": [r, g, b, a]}}; throws naming the file and field.
  static std::shared_ptr<Material> LoadAsset(const std::string& path);
  static constexpr std::size_t kMaxProperties = 64;  // names in "floats", and in "colors"
  static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader,
                                          StencilMode stencil = StencilMode::None);

  // Built-in: the default sprite material, a mask writer and the sprite shown inside masks.
  static const std::shared_ptr<Material>& DefaultSprite();
  static const std::shared_ptr<Material>& SpriteMask();
  static const std::shared_ptr<Material>& MaskedSprite();

  Shader& shader() const { return *shader_; }
  StencilMode stencil = StencilMode::None;
  float alphaCutoff = 0.01f;  // masks only: alpha at or below this leaves the stencil unmarked
  MaterialProperties properties;
  std::uint32_t id() const { return id_; }

 private:
  Material();
  std::shared_ptr<Shader> shader_;
  std::uint32_t id_;
};

using MaterialRef = AssetRef<Material>;

}  // namespace kestrune::engine

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kestrune::engine {

// Compiles and links one program in the current context; throws with the file and the
// compiler's or linker's log. The version line is added to both sources.
unsigned BuildProgram(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);

// A GLSL program from the asset folder: `<name>.vert` and `<name>.frag`, written once for GL 3.3
// and GLES 3.0 (the version line is added here). Compiled on first use in a context; a shader
// that does not compile or link is logged once as an error with the file and the driver's log,
// and draws nothing in that context (it is not tried again every frame).
class Shader {
 public:
  // "shaders/sprite" loads shaders/sprite.vert and shaders/sprite.frag.
  static std::shared_ptr<Shader> LoadAsset(const std::string& name);
  ~Shader();

  const std::string& name() const { return name_; }
  // Makes the program current, building it first when needed; false when it can't be built
  // (then nothing is current and the caller draws nothing).
  bool Use();
  // -1 when the program has no such uniform or can't be built. Cached per name.
  int UniformLocation(std::string_view uniform);

 private:
  explicit Shader(std::string name, std::string vertex, std::string fragment);
  bool Build();

  std::string name_, vertexSource_, fragmentSource_;
  unsigned program_ = 0;
  std::uint32_t madeIn_ = 0;
  std::uint32_t failedIn_ = 0;  // the context in which building failed, and was logged
  // Looked up by string_view, so a per-frame lookup makes no string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations_;
};

}  // namespace kestrune::engine

#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace kestrune::engine {

class GameObject;
class Scene;
class LoadContext;

// Scene files: JSON under the asset folder (format in assets/README.md).
namespace SceneFile {
// Loads a scene file into a new scene named by the file and numbered by the build list, then
// starts it. Without additive, every other scene is unloaded once the new one is complete. A
// bad file throws AssetFileError naming file, object, component and field, and leaves the
// loaded scenes as they were.
Scene& Load(const std::string& path, bool additive = false);
// Builds the objects of a file's "objects" list into a new, empty scene that is not running
// (the caller starts it or keeps it as prototypes). On error the caller drops the scene, and
// with it what was built.
void BuildObjects(const nlohmann::json& objects, Scene& scene, LoadContext& ctx);
// Reads and parses a file, refusing NUL bytes and nesting beyond LoadContext::kMaxFileDepth.
nlohmann::json Parse(const std::string& path);
// Checks the top level of a parsed scene file and gives its scene name (the file name without
// extension unless "scene" names it) and its list of root entries.
struct Header {
  std::string name;
  const nlohmann::json* objects;  // a list (an empty one when the file has none)
};
Header ReadHeader(const nlohmann::json& file, const std::string& path, LoadContext& ctx);
// Builds one entry of "objects", with its children, at the end of the scene's roots. The
// references of the file are fixed up by ctx.RunFixups() once every entry is built.
void BuildRoot(const nlohmann::json& entry, Scene& scene, LoadContext& ctx);
}  // namespace SceneFile

}  // namespace kestrune::engine

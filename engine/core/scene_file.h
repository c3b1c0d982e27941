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
// starts it. Without additive, every other scene is unloaded first. A bad file throws
// AssetFileError naming file, object and field, and leaves no scene behind.
Scene& Load(const std::string& path, bool additive = false);
// Builds the objects of a file's "objects" list into a scene that is not running (the caller
// starts it or keeps it as prototypes). On error the objects built so far are removed.
void BuildObjects(const nlohmann::json& objects, Scene& scene, LoadContext& ctx);
nlohmann::json Parse(const std::string& path);
}  // namespace SceneFile

}  // namespace kestrune::engine

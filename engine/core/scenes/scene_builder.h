#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/scenes/load_context.h"

namespace kestrune::engine {

class Scene;

// Builds a parsed scene file into a scene aside, a few root entries per step, so a large
// scene can be built over several frames. The scene is not running and belongs to nobody
// else until it is taken; a step that throws (AssetFileError naming file, object, component
// and field) leaves the builder unusable, and dropping it drops everything it built.
class SceneBuilder {
 public:
  // Checks the file's top level (throws AssetFileError) and makes the empty scene.
  SceneBuilder(const std::string& path, nlohmann::json file, int buildIndex);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // Builds root entries (each with its children) until at least minObjects objects were made
  // in this step or none is left; after the last entry the file's references are fixed up.
  // Returns done().
  bool Step(int minObjects);
  bool done() const { return done_; }
  // Root entries built over all entries, 0..1 (1 for a file without objects).
  float progress() const;
  // The complete scene; null before done() and after it was taken.
  std::unique_ptr<Scene> TakeScene();

 private:
  nlohmann::json file_;
  const nlohmann::json* objects_ = nullptr;
  LoadContext ctx_;
  std::unique_ptr<Scene> scene_;
  std::size_t next_ = 0;
  bool done_ = false;
};

}  // namespace kestrune::engine

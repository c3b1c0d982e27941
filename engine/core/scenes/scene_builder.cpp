/*
 * Builds a scene file in slices: each Step hands root entries to SceneFile::BuildRoot and moves
 * next_ on, and the step that reaches the end runs the fixups. The header is checked in the
 * constructor, and objects_ points into file_ when the file has a list, so file_ must stay
 * unchanged while building.
 */
#include "engine/core/scenes/scene_builder.h"

#include <stdexcept>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"

namespace kestrune::engine {

namespace {
int CountObjects(const GameObject& object) {
  int count = 1;
  for (GameObject* child : object.children()) count += CountObjects(*child);
  return count;
}
}  // namespace

SceneBuilder::SceneBuilder(const std::string& path, nlohmann::json file, int buildIndex)
    : file_(std::move(file)), ctx_(path) {
  const SceneFile::Header header = SceneFile::ReadHeader(file_, path, ctx_);
  objects_ = header.objects;
  scene_ = std::make_unique<Scene>(header.name, buildIndex);
  scene_->SetPath(path);
}

SceneBuilder::~SceneBuilder() = default;

bool SceneBuilder::Step(int minObjects) {
  if (done_) return true;
  if (!scene_) throw std::logic_error("SceneBuilder::Step after a failed step");
  try {
    int built = 0;
    // At least one entry is built even for minObjects 0, so repeated steps reach the end. With
    // minObjects 10 and roots of 4, 7 and 3 objects, a step builds two (11 objects).
    while (next_ < objects_->size() && (built < minObjects || built == 0)) {
      SceneFile::BuildRoot((*objects_)[next_], *scene_, ctx_);
      ++next_;
      built += CountObjects(scene_->GetRoot(scene_->rootCount() - 1));
    }
    if (next_ == objects_->size()) {
      ctx_.RunFixups();
      done_ = true;
    }
  } catch (...) {
    scene_.reset();
    throw;
  }
  return done_;
}

float SceneBuilder::progress() const {
  if (objects_->empty()) return 1;
  return static_cast<float>(next_) / static_cast<float>(objects_->size());
}

std::unique_ptr<Scene> SceneBuilder::TakeScene() { return done_ ? std::move(scene_) : nullptr; }

}  // namespace kestrune::engine

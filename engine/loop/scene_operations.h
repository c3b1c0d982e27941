#pragma once

#include <memory>
#include <string>

#include "engine/core/scenes/scene.h"

namespace kestrune::engine {

struct SceneOperationState;

// An asynchronous scene load or unload, as a handle (copies share the operation). A sequence
// can `co_await` it. An empty handle counts as done.
class SceneOperation {
 public:
  SceneOperation() = default;
  explicit SceneOperation(std::shared_ptr<SceneOperationState> state) : state_(std::move(state)) {}

  bool isDone() const;
  // 0 when requested, rising while the assets the file refers to are decoded (to 0.4) and
  // while the file is built (to 0.9), 1 when done.
  float progress() const;
  // Why the operation loaded nothing (the message names the file); empty when it succeeded.
  const std::string& error() const;
  // The scene a finished load added, while it stays loaded; null otherwise.
  Scene* scene() const;

 private:
  std::shared_ptr<SceneOperationState> state_;
};

// Loading and unloading over frames. Requests are served one at a time in request order by the
// frame's first phase: a load's file is read and parsed on a worker, the asset files it refers
// to are decoded on a worker (AssetPrefetch; uploads follow on the main thread a few per
// frame), then it is built aside a few objects per frame, and the complete scene joins the
// loaded scenes and starts in a frame of its own; a refused file, or a bad asset it needs,
// adds nothing and its operation reports the error (also logged).
namespace SceneManager {
// Objects built per frame by a load, at least (whole root entries with their children).
inline constexpr int kObjectsPerFrame = 256;
// Loads a scene of the build list beside the loaded ones. Throws for an index outside the list.
SceneOperation LoadSceneAsync(int buildIndex);
// Stops a loaded scene and destroys its objects in a later frame; the scene leaves the loaded
// scenes then. Unloading a scene already being unloaded gives the same operation. Throws for a
// scene that is not loaded.
SceneOperation UnloadSceneAsync(Scene& scene);
// Loads a scene of the build list in place of every loaded scene at the end of this frame,
// built within that frame. Operations still pending then end without effect. A refused file
// is logged and the loaded scenes stay. Throws for an index outside the list.
void LoadScene(int buildIndex);
// Reloads build index 0 at the end of this frame as a launch does (LoadBootScene): every scene
// goes, the statics that outlive a scene are cleared, then the bootstrap scene loads. A refused
// file is logged. Throws when no build list is set.
void ReloadBootScene();
}  // namespace SceneManager

// The player loop's side.
namespace SceneOperations {
// First phase of a frame: one step of the oldest pending operation.
void Update();
// End of the frame: the replacing load, if one was asked for.
void EndOfFrame();
int pendingCount();
// Drops every pending operation and request (tests, engine reset).
void Reset();
}  // namespace SceneOperations

}  // namespace kestrune::engine

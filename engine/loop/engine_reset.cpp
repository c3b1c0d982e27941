#include "engine/loop/engine_reset.h"

#include <stdexcept>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/object.h"
#include "engine/core/objects/reset_hooks.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/application.h"
#include "engine/loop/clock.h"
#include "engine/loop/debug_lines.h"
#include "engine/loop/player_loop.h"
#include "engine/loop/scene_operations.h"
#include "engine/loop/sequence.h"
#include "engine/platform/analytics.h"
#include "engine/platform/cursor.h"
#include "engine/platform/device.h"
#include "engine/platform/layers.h"
#include "engine/platform/local_time.h"
#include "engine/platform/random.h"
#include "engine/platform/tween.h"
#include "engine/platform/web_link.h"

namespace kestrune::engine {

void ClearSceneState() {
  // Sequences and tweens first, so no callback runs into an object being destroyed.
  SequenceRunner::StopAll();
  SceneOperations::Reset();
  Tweens::Reset();
  SceneManager::UnloadAll();
  ProcessDeferredDestroys();
  FreeGraveyard();
  RunPendingStarts();  // drops the queue: every component in it is gone
  // With every object gone, the statics of the libraries above, from the top down, so that no
  // hook reads engine state that is already reset; then the engine's own.
  ResetHooks::RunAll();
  Resources::ClearCache();
  FreeGraveyard();  // what the cache held last
  PlayerLoop::SetPlayerLoop(PlayerLoop::GetDefaultPlayerLoop());
  Clock::Restart();
  DebugLines::Clear();
  Random::InitState(0);  // as at launch, so a reloaded game draws the same values
}

void ResetEngine() {
  ClearSceneState();
  Clock::Reset();  // the frames since launch too
  Device::Reset();
  Layers::Reset();
  Analytics::Reset();
  Analytics::SetFilePath({});
  LocalTime::SetFixed(std::nullopt);
  Cursor::Reset();
  WebLink::Reset();
  Application::ResetQuit();
}

Scene& LoadBootScene() {
  const auto& list = SceneManager::buildList();
  if (list.empty())
    throw std::runtime_error("No build list is set, so there is no scene at build index 0 to load");
  const std::string path = list.front();
  ClearSceneState();
  return SceneFile::Load(path);
}

}  // namespace kestrune::engine

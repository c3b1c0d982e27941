#include "engine/loop/engine_reset.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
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
#include "engine/platform/tween.h"
#include "engine/platform/web_link.h"

namespace kestrune::engine {

void ResetEngine() {
  SequenceRunner::StopAll();
  SceneOperations::Reset();
  Tweens::Reset();
  SceneManager::UnloadAll();
  ProcessDeferredDestroys();
  Resources::ClearCache();
  FreeGraveyard();
  RunPendingStarts();  // drops the queue: every component in it is gone
  PlayerLoop::SetPlayerLoop(PlayerLoop::GetDefaultPlayerLoop());
  Clock::Reset();
  DebugLines::Clear();
  Device::Reset();
  Layers::Reset();
  Analytics::Reset();
  Analytics::SetFilePath({});
  LocalTime::SetFixed(std::nullopt);
  Cursor::Reset();
  WebLink::Reset();
}

}  // namespace kestrune::engine

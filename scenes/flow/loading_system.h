#pragma once

#include <string>

#include "engine/loop/sequence.h"
#include "framework/logging/advanced_log.h"
#include "framework/system/update_system.h"
#include "scenes/flow/scene_list.h"
#include "scenes/flow/startup_state.h"
#include "scenes/values/loading_state.h"

namespace kestrune {

// UpdateSystems 431: serves a load request of a LoadingState (with its LoadingProgress) by
// starting the load sequence on it.
class LoadingSystem : public UpdateSystem {
 public:
  // The loader's log: "[ Loading ] ...", only outside the development mode.
  static inline const AdvancedLog Debug{AdvancedLog::Mode::BuildOnly, "Loading", {}};

  void OnUpdate() override;

  // Leaves the running level, unloads the level scenes, loads the requested one, sets up its
  // game scenes and builds the scene group whose start scene is entered in the next frame. The
  // first load runs the start-up before. Input and audio are off meanwhile. A load that fails
  // part-way logs the failure as an error and still ends: NotLoading, input and audio on. One
  // that fails for want of the base scenes also stops the game (StopGame).
  static engine::Sequence LoadSequence(LoadingState& loadState, LoadingProgress& progress, SceneList* sceneList);
  // Loads missing base scenes, lists the levels of every level scene and chooses the start
  // level, moving the progress from startProgress to endProgress. A base scene that can't be
  // loaded stops the game (StopGame) and leaves the start-up unfinished.
  static engine::Sequence StartupSequence(StartupState& startupState, LoadingProgress& progress,
                                          const SceneList& sceneList, float startProgress, float endProgress);
  // Ends the run because the game can't start without its base scenes (one that can't load, a
  // SceneList that doesn't fit the build list, a missing manager): logs the error once and asks
  // the application to quit with status 1.
  static void StopGame(const std::string& reason);
  // The "scene" parameter of the page address on the web player or in the development mode: a
  // whole 32-bit integer, else -1 (logged when it is there but no integer).
  static int GetStartSceneFromUrl();
};

}  // namespace kestrune

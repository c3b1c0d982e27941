#pragma once

#include <string_view>
#include <vector>

#include "engine/loop/sequence.h"
#include "scenes/values/game_scene.h"
#include "scenes/values/game_scene_group.h"

namespace kestrune {

class Character;

struct GameSceneGroupUtils {
  // Extra log lines of the set-up; off unless a developer switches it on.
  static inline bool debug = false;
  // Most frame-loop repetitions one frame prewarm runs; an authored time beyond it is cut.
  static constexpr int kMaxPrewarmFrames = 1000;

  // Saves the current scene's state, runs LeaveSceneSystems while it is still active and
  // deactivates it; currentScene is none afterwards in every case.
  static void LeaveCurrentScene(GameSceneGroup& group);
  // Makes nextScene current and, when it is a scene, restores it (resets, load handlers),
  // activates it and runs EnterSceneSystems; nextScene is none afterwards in every case.
  static void EnterNextScene(GameSceneGroup& group);
  // Sets up one scene once: restore and activate it, run SetupSceneSystems, prewarm it when it
  // carries an enabled PrewarmSettings (one frame later), save its state and deactivate it.
  // Fails at once for a scene whose set-up has already started.
  static engine::Sequence SetupCoroutine(GameScene& scene);

  // The restore shared by entering and setting up: Init, the before-restore group, the enabled
  // load handlers, the after-restore group, then the scene object is activated.
  static void RestoreScene(GameScene& scene);
  // Runs a group of the frame order by name in the running game's pool.
  static void RunGroup(std::string_view name);

  // Reused by every physics prewarm, so a set-up allocates no list.
  static inline std::vector<Character*> tempPrewarmCharacters;
};

}  // namespace kestrune

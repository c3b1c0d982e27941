#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/core/scenes/scene.h"
#include "framework/system/all_instances.h"
#include "scenes/values/entry_point_address.h"
#include "scenes/values/game_scene_group.h"

namespace kestrune {

// Scene-wide: the scene group of the running level.
class GameSceneManager : public AutoSystemData<GameSceneManager> {
  KESTRUNE_COMPONENT(GameSceneManager, AutoSystemData<GameSceneManager>)

 public:
  static void DescribeFields(engine::FieldSet<GameSceneManager>&) {}

  // None before the first load, cleared when a load starts and set when it ends.
  GameSceneGroup* rootScene() const { return rootScene_.get(); }
  void SetRootScene(GameSceneGroup* group) { rootScene_ = group; }

 private:
  engine::Handle<GameSceneGroup> rootScene_;
};

struct GameSceneManagerUtils {
  // The address on the root group's current scene; NoAddress without a group, a current scene
  // or an address component on it.
  static EntryPointAddress GetActiveSceneEntryPointAddress(const GameSceneManager& manager);
  // The build index after the scene's, or -1 past the last one of the build list.
  static int GetNextSceneId(const engine::Scene& engineScene);
};

}  // namespace kestrune

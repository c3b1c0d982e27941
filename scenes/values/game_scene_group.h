#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "scenes/values/game_scene.h"

namespace kestrune {

// The game scenes of the running level, on the object "scenes" that each load creates: which
// one is current and which one the next change enters.
class GameSceneGroup : public AutoSystemData<GameSceneGroup> {
  KESTRUNE_COMPONENT(GameSceneGroup, AutoSystemData<GameSceneGroup>)

 public:
  static void DescribeFields(engine::FieldSet<GameSceneGroup>&) {}

  engine::Handle<engine::GameObject> loadingState;  // carries the LoadingState
  std::vector<engine::Handle<GameScene>> scenes;    // sibling order, from the entry scene or earlier
  engine::Handle<GameScene> currentScene;
  engine::Handle<GameScene> nextScene;  // none: no further scene follows
  bool isNextSceneRequested = false;    // a change is pending for the change step

  // True for the frame in which the group changed scene.
  bool hasChanged() const { return hasChanged_; }
  void SetHasChanged(bool changed) { hasChanged_ = changed; }

  // UpdateSystems 12 and 13; built with the scene chain (scenes/flow/game_scene_group_systems.h).
  struct RequestNextSceneSystem;
  struct ChangeSceneSystem;

 private:
  bool hasChanged_ = false;
};

}  // namespace kestrune

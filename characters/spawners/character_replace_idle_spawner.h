#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "characters/spawners/spawner_run.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class SpawnGroupTarget;

// Replaces the characters of its group that stand idle with their animation finished: each one
// leaves its group and is destroyed at the end of the frame, and a new character is spawned where
// it stood, so an idle crowd keeps renewing itself.
class CharacterReplaceIdleSpawner : public AutoSystemData<CharacterReplaceIdleSpawner> {
  KESTRUNE_COMPONENT(CharacterReplaceIdleSpawner, AutoSystemData<CharacterReplaceIdleSpawner>)

 public:
  SpawnerReport report;

  // Over every enabled spawner with a SpawnGroupTarget. The group's children are walked from
  // the last to the first; children that are not characters, or are already being destroyed,
  // are passed over, and a character lacking its state machine or animation player is reported
  // once per spawner and passed over too.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
    void Replace(CharacterReplaceIdleSpawner& spawner, SpawnGroupTarget& target);
    std::vector<engine::GameObject*> children;  // the walk's copy of the group's children
    std::vector<glm::vec2> points;
  };
};

}  // namespace kestrune

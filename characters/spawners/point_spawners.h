#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "characters/spawners/spawner_run.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Spawners that make their SpawnCount's characters at one point or at random points of a
// rectangle. Both consume the count; a count past SpawnerRun::kMaxSpawnsPerUpdate is capped.

// At the object's Position2D, else its world position. Without a SpawnCount it gets one of 1,
// so a bare spawner makes exactly one character on its first update.
class SpawnCharacterAtPosition : public AutoSystemData<SpawnCharacterAtPosition> {
  KESTRUNE_COMPONENT(SpawnCharacterAtPosition, AutoSystemData<SpawnCharacterAtPosition>)

 public:
  SpawnerReport report;

  struct Sys : SimpleSystem<SpawnCharacterAtPosition> {
    void OnUpdateInstance(SpawnCharacterAtPosition& spawner) override;
    std::vector<glm::vec2> points;  // reused by every spawner
  };
};

// At uniform random points of the WorldRectangle of its RectangleReference's object (or of its
// own object), or at (0, 0) when that object has none: per character u then v are drawn.
class SpawnCharacterInRectangle : public AutoSystemData<SpawnCharacterInRectangle> {
  KESTRUNE_COMPONENT(SpawnCharacterInRectangle, AutoSystemData<SpawnCharacterInRectangle>)

 public:
  SpawnerReport report;

  // Over every enabled spawner with a SpawnCount.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
    std::vector<glm::vec2> points;
  };
};

}  // namespace kestrune

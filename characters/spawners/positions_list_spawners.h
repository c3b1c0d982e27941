#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "characters/spawners/spawner_run.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/rectangle.h"

namespace kestrune {

// Spawners that make characters at the points of a position list: the Position2DList on the
// object the spawner's PositionsListReference names, else on the spawner itself.

// Once at scene set-up: at every point of the list (left unchanged); without a list, SpawnCount
// copies of the world position (consuming the count); without either, one character there.
class SpawnCharactersFromPositions_Setup : public AutoSystemData<SpawnCharactersFromPositions_Setup> {
  KESTRUNE_COMPONENT(SpawnCharactersFromPositions_Setup, AutoSystemData<SpawnCharactersFromPositions_Setup>)

 public:
  SpawnerReport report;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
    std::vector<glm::vec2> points;
  };
};

// Each time its scene is entered: at every point of the list, which stays as it is, so every
// entry makes the whole list again.
class SpawnCharactersFromPositions_EnterScene
    : public AutoSystemData<SpawnCharactersFromPositions_EnterScene> {
  KESTRUNE_COMPONENT(SpawnCharactersFromPositions_EnterScene,
                     AutoSystemData<SpawnCharactersFromPositions_EnterScene>)

 public:
  SpawnerReport report;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// On demand: SpawnCount characters at the next points of the list, from currPosId on. The whole
// count is consumed, also what the list had no points left for; once currPosId reaches the end
// the spawner is exhausted and leaves the count as it is.
class SpawnCharactersFromPositionsAndSpawnCount
    : public AutoSystemData<SpawnCharactersFromPositionsAndSpawnCount> {
  KESTRUNE_COMPONENT(SpawnCharactersFromPositionsAndSpawnCount,
                     AutoSystemData<SpawnCharactersFromPositionsAndSpawnCount>)

 public:
  static void DescribeFields(engine::FieldSet<SpawnCharactersFromPositionsAndSpawnCount>& f);
  int currPosId = 0;  // the next list index to spawn at
  SpawnerReport report;

  struct Sys : SimpleSystem<SpawnCharactersFromPositionsAndSpawnCount> {
    void OnUpdateInstance(SpawnCharactersFromPositionsAndSpawnCount& spawner) override;
    std::vector<glm::vec2> points;
  };
};

// Each frame, spawns at the points of the list that lie inside the WorldRectangle of rectObject
// and drops them from the list: each point is spawned once, in the first frame the rectangle
// (which may move) holds it. The list is a working list, not a template.
class SpawnCharactersFromPositionsInRect : public AutoSystemData<SpawnCharactersFromPositionsInRect> {
  KESTRUNE_COMPONENT(SpawnCharactersFromPositionsInRect, AutoSystemData<SpawnCharactersFromPositionsInRect>)

 public:
  static void DescribeFields(engine::FieldSet<SpawnCharactersFromPositionsInRect>& f);
  engine::Handle<engine::GameObject> rectObject;
  SpawnerReport report;

  // Sorts a point list into the points inside a rectangle (x in [xMin, xMax), y in
  // [yMin, yMax)) and the others, both in list order. It touches only its own data; the lists
  // are emptied first and reused.
  struct FilterPositionsInRectJob {
    const std::vector<glm::vec2>* positions = nullptr;
    std::vector<glm::vec2> insidePositions;
    std::vector<glm::vec2> outsidePositions;
    Rectangle rect;

    void Execute();
  };

  struct Sys : UpdateSystem {
    void OnUpdate() override;
    FilterPositionsInRectJob job;  // its lists are reused by every spawner
  };
};

// SpawnCount characters on the top edge of the WorldRectangle of wrapBoundsObject, each at the x
// of list point currPosId (wrapping round the list), currPosId advancing by one per character:
// the list's horizontal pattern repeated endlessly. With an empty list nothing is made and the
// count is kept (warned once) until the list has points.
class SpawnCharactersFromWrappedPositions : public AutoSystemData<SpawnCharactersFromWrappedPositions> {
  KESTRUNE_COMPONENT(SpawnCharactersFromWrappedPositions, AutoSystemData<SpawnCharactersFromWrappedPositions>)

 public:
  static void DescribeFields(engine::FieldSet<SpawnCharactersFromWrappedPositions>& f);
  engine::Handle<engine::GameObject> wrapBoundsObject;
  int currPosId = 0;  // running index
  SpawnerReport report;

  struct Sys : SimpleSystem<SpawnCharactersFromWrappedPositions> {
    void OnUpdateInstance(SpawnCharactersFromWrappedPositions& spawner) override;
    std::vector<glm::vec2> points;
  };
};

}  // namespace kestrune

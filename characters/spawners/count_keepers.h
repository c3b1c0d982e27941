#pragma once

#include "characters/spawners/spawner_run.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Count keepers write a spawner's SpawnCount from the state of its group. They run before the
// spawners of the frame, so the count they set is consumed in the same frame. A keeper whose
// references are broken is reported once and the other keepers still run.

// On a spawner: holds groupObject at targetCount characters. Points still waiting in the
// spawner's own Position2DList count as characters to come.
class KeepGroupCount : public AutoSystemData<KeepGroupCount> {
  KESTRUNE_COMPONENT(KeepGroupCount, AutoSystemData<KeepGroupCount>)

 public:
  static void DescribeFields(engine::FieldSet<KeepGroupCount>& f);
  int targetCount = 0;
  engine::Handle<engine::GameObject> groupObject;
  SpawnerReport report;

  // Only on objects with a SpawnCount: count = max(0, target - waiting points - children).
  struct Sys : SimpleSystem<KeepGroupCount> {
    void OnUpdateInstance(KeepGroupCount& keeper) override;
  };
};

// Lowers the SpawnCount of spawnerObject so that its group ends with at most maxCount
// characters; with more already there the count turns negative and loop spawners make none.
// A refill spawner (FallSlotRefillSpawner) reads a negative count as "no limit", so aiming this
// at one is refused.
class MaxGroupCount : public AutoSystemData<MaxGroupCount> {
  KESTRUNE_COMPONENT(MaxGroupCount, AutoSystemData<MaxGroupCount>)

 public:
  static void DescribeFields(engine::FieldSet<MaxGroupCount>& f);
  engine::Handle<engine::GameObject> spawnerObject;
  int maxCount = 1;
  SpawnerReport report;

  struct Sys : SimpleSystem<MaxGroupCount> {
    void OnUpdateInstance(MaxGroupCount& keeper) override;
  };
};

// Asks spawnerObject for one character whenever its group is empty and it has nothing to make.
class SetSpawnCountWhenGroupIsEmpty : public AutoSystemData<SetSpawnCountWhenGroupIsEmpty> {
  KESTRUNE_COMPONENT(SetSpawnCountWhenGroupIsEmpty, AutoSystemData<SetSpawnCountWhenGroupIsEmpty>)

 public:
  static void DescribeFields(engine::FieldSet<SetSpawnCountWhenGroupIsEmpty>& f);
  engine::Handle<engine::GameObject> spawnerObject;
  SpawnerReport report;

  struct Sys : SimpleSystem<SetSpawnCountWhenGroupIsEmpty> {
    void OnUpdateInstance(SetSpawnCountWhenGroupIsEmpty& keeper) override;
  };
};

}  // namespace kestrune

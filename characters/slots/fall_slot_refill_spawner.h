#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Refills the empty open slots of the SlotGroup on slotGroupObject, one at a time. Its object
// also carries a FloatValue (the clock against which lastSpawn and globalFallDelay are
// measured), a SpawnCount (refills still allowed; a negative count never runs out), optionally
// an IntValue that counts the refills, and the spawner components. Its spawn settings decide
// how a kid arrives (CharacterSpawnSetting_State FallFromSky lets it fall from the sky).
class FallSlotRefillSpawner : public AutoSystemData<FallSlotRefillSpawner> {
  KESTRUNE_COMPONENT(FallSlotRefillSpawner, AutoSystemData<FallSlotRefillSpawner>)

 public:
  static void DescribeFields(engine::FieldSet<FallSlotRefillSpawner>& f);
  engine::Handle<engine::GameObject> slotGroupObject;
  float globalFallDelay = 1;  // clock units between two refills of this spawner
  float slotFallDelay = 3;    // s a slot must have been empty for
  float lastSpawn = 0;        // clock value of the last refill

  // Each frame, for each slot in list order, while refills remain and the global delay has
  // passed: an empty open slot that has been empty longer than slotFallDelay gets a new kid. A
  // spawner that fails is reported once (until it works again) and the spawners after it run.
  struct Sys : SimpleSystem<FallSlotRefillSpawner> {
    void OnUpdateInstance(FallSlotRefillSpawner& spawner) override;
  };

 private:
  void Refill();
  bool reportedFailure_ = false;
};

}  // namespace kestrune

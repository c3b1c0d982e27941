#pragma once

#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

// Nodes that act once each time their game scene is entered. Their systems are members of
// EnterSceneSystems, which the scene chain runs right after activating the entered scene; every
// other game scene is inactive then, so a node acts only for its own scene.

namespace kestrune {

class SpawnCount;
class SlotGroup;
class FallSlotRefillSpawner;
class Slot;

// Makes every slot of slotGroup due for a refill one second after entry: each slot's empty time
// becomes slotRefiller's slotFallDelay - 1. All slots are treated alike; mainSlot is not read.
class EnterScene_CreateOneToManyFallScene : public AutoSystemData<EnterScene_CreateOneToManyFallScene> {
  KESTRUNE_COMPONENT(EnterScene_CreateOneToManyFallScene, AutoSystemData<EnterScene_CreateOneToManyFallScene>)

 public:
  static void DescribeFields(engine::FieldSet<EnterScene_CreateOneToManyFallScene>& f);
  engine::Handle<SlotGroup> slotGroup;
  engine::Handle<FallSlotRefillSpawner> slotRefiller;
  engine::Handle<Slot> mainSlot;

  struct EnterSceneSys : SimpleSystem<EnterScene_CreateOneToManyFallScene> {
    void OnUpdateInstance(EnterScene_CreateOneToManyFallScene& node) override;
  };
};

// Plays `sound` at the node's object, volume and pitch factors 1.
class EnterScene_PlaySound : public AutoSystemData<EnterScene_PlaySound> {
  KESTRUNE_COMPONENT(EnterScene_PlaySound, AutoSystemData<EnterScene_PlaySound>)

 public:
  static void DescribeFields(engine::FieldSet<EnterScene_PlaySound>& f);
  engine::AssetRef<SoundDefinition> sound;

  struct EnterSceneSys : SimpleSystem<EnterScene_PlaySound> {
    void OnUpdateInstance(EnterScene_PlaySound& node) override;
  };
};

// Requests the action on targetObject, whatever state it is in: a running action starts again.
class EnterScene_RequestAction : public AutoSystemData<EnterScene_RequestAction> {
  KESTRUNE_COMPONENT(EnterScene_RequestAction, AutoSystemData<EnterScene_RequestAction>)

 public:
  static void DescribeFields(engine::FieldSet<EnterScene_RequestAction>& f);
  engine::Handle<engine::GameObject> targetObject;

  struct EnterSceneSys : SimpleSystem<EnterScene_RequestAction> {
    void OnUpdateInstance(EnterScene_RequestAction& node) override;
  };
};

// Moves the mix to `mixerSnapshot` over transitionTime seconds; nothing without a snapshot.
class EnterScene_SetMixerSnapshot : public AutoSystemData<EnterScene_SetMixerSnapshot> {
  KESTRUNE_COMPONENT(EnterScene_SetMixerSnapshot, AutoSystemData<EnterScene_SetMixerSnapshot>)

 public:
  static void DescribeFields(engine::FieldSet<EnterScene_SetMixerSnapshot>& f);
  MixerSnapshotRef mixerSnapshot;
  float transitionTime = 0.3f;  // s

  struct EnterSceneSys : SimpleSystem<EnterScene_SetMixerSnapshot> {
    void OnUpdateInstance(EnterScene_SetMixerSnapshot& node) override;
  };
};

// Fades in the atmosphere loop of `sound` on the first AudioAtmoSelector.
class EnterScene_SetAtmo : public AutoSystemData<EnterScene_SetAtmo> {
  KESTRUNE_COMPONENT(EnterScene_SetAtmo, AutoSystemData<EnterScene_SetAtmo>)

 public:
  static void DescribeFields(engine::FieldSet<EnterScene_SetAtmo>& f);
  engine::AssetRef<SoundDefinition> sound;

  struct EnterSceneSys : SimpleSystem<EnterScene_SetAtmo> {
    void OnUpdateInstance(EnterScene_SetAtmo& node) override;
  };
};

// Moves the mixer of mixerSnapshots1 to the blend of the two snapshots, weights 1 - lerp and lerp.
class EnterScene_SetMixerSnapshots : public AutoSystemData<EnterScene_SetMixerSnapshots> {
  KESTRUNE_COMPONENT(EnterScene_SetMixerSnapshots, AutoSystemData<EnterScene_SetMixerSnapshots>)

 public:
  static void DescribeFields(engine::FieldSet<EnterScene_SetMixerSnapshots>& f);
  MixerSnapshotRef mixerSnapshots1;
  MixerSnapshotRef mixerSnapshots2;
  float lerp = 0;            // 0..1
  float transitionTime = 0;  // s

  struct EnterSceneSys : SimpleSystem<EnterScene_SetMixerSnapshots> {
    void OnUpdateInstance(EnterScene_SetMixerSnapshots& node) override;
  };
};

// Activates or deactivates targetObject.
class EnterScene_SetObjectActiveState : public AutoSystemData<EnterScene_SetObjectActiveState> {
  KESTRUNE_COMPONENT(EnterScene_SetObjectActiveState, AutoSystemData<EnterScene_SetObjectActiveState>)

 public:
  static void DescribeFields(engine::FieldSet<EnterScene_SetObjectActiveState>& f);
  engine::Handle<engine::GameObject> targetObject;
  bool activeState = false;

  struct EnterSceneSys : SimpleSystem<EnterScene_SetObjectActiveState> {
    void OnUpdateInstance(EnterScene_SetObjectActiveState& node) override;
  };
};

// Sets the spawner's count, so it creates that many characters again.
class EnterScene_SetSpawnCount : public AutoSystemData<EnterScene_SetSpawnCount> {
  KESTRUNE_COMPONENT(EnterScene_SetSpawnCount, AutoSystemData<EnterScene_SetSpawnCount>)

 public:
  static void DescribeFields(engine::FieldSet<EnterScene_SetSpawnCount>& f);
  engine::Handle<SpawnCount> spawnCount;
  int count = 0;

  struct EnterSceneSys : SimpleSystem<EnterScene_SetSpawnCount> {
    void OnUpdateInstance(EnterScene_SetSpawnCount& node) override;
  };
};

}  // namespace kestrune

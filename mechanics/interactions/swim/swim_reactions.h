#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "characters/spawners/spawner_run.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"
#include "mechanics/interactions/swim/swim_character.h"

namespace kestrune {

// Beside a Rigidbody2DGroup of swimmers and a to-target force position source: bodies near the
// source's target are pushed under (pressure from settings.pressure over settings.distance).
class SwimCharacterDownForce : public AutoSystemData<SwimCharacterDownForce> {
  KESTRUNE_COMPONENT(SwimCharacterDownForce, AutoSystemData<SwimCharacterDownForce>)

 public:
  struct Settings {
    FloatRange distance{10, 20};  // from the centre: full pressure within min, none beyond max
    FloatRange pressure{1, 0};
    static void DescribeFields(engine::FieldSet<Settings>& f);
  };
  static void DescribeFields(engine::FieldSet<SwimCharacterDownForce>& f);
  Settings settings;
};

// PhysicsSystems 72: each body's share of pressure from the down force, replacing the share it
// added the step before, so it adds to what other writers put into the pressure.
class SwimCharacterDownForceSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
  std::vector<glm::vec2> positions;  // scratch, reused
  std::vector<float> results;
};

// A collider on its object: swimmers that swim into it hop and dive.
class SwimPlungeEffector : public AutoSystemData<SwimPlungeEffector> {
  KESTRUNE_COMPONENT(SwimPlungeEffector, AutoSystemData<SwimPlungeEffector>)

 public:
  static void DescribeFields(engine::FieldSet<SwimPlungeEffector>&) {}
};

// UpdateSystems 210.
class SwimPlungeEffectorSystem : public SimpleSystem<SwimPlungeEffector> {
 public:
  void OnUpdateInstance(SwimPlungeEffector& effector) override;
};

// Beside a Rigidbody2DGroup of swimmers: one that has been diving for more than waitTime comes
// up at a random point of the WorldRectangle on this object.
class SwimDivingReactionAppear : public AutoSystemData<SwimDivingReactionAppear> {
  KESTRUNE_COMPONENT(SwimDivingReactionAppear, AutoSystemData<SwimDivingReactionAppear>)

 public:
  static void DescribeFields(engine::FieldSet<SwimDivingReactionAppear>& f);
  float waitTime = 1;  // s
};

// Every diving swimmer of targetObject's Rigidbody2DGroup is destroyed through its instantiator.
class SwimDivingReactionDestroy : public AutoSystemData<SwimDivingReactionDestroy> {
  KESTRUNE_COMPONENT(SwimDivingReactionDestroy, AutoSystemData<SwimDivingReactionDestroy>)

 public:
  static void DescribeFields(engine::FieldSet<SwimDivingReactionDestroy>& f);
  engine::Handle<engine::GameObject> targetObject;
};

// UpdateSystems 353 and 354.
class SwimDivingReactionDestroySystem : public SimpleSystem<SwimDivingReactionDestroy> {
 public:
  void OnUpdateInstance(SwimDivingReactionDestroy& reaction) override;
};
class SwimDivingReactionAppearRandomlySystem : public SimpleSystem<SwimDivingReactionAppear> {
 public:
  void OnUpdateInstance(SwimDivingReactionAppear& reaction) override;
};

// Spawn settings of swimmers, read from the spawner's settings object.
class SwimCharacterSpawnSettings_State : public AutoSystemData<SwimCharacterSpawnSettings_State> {
  KESTRUNE_COMPONENT(SwimCharacterSpawnSettings_State, AutoSystemData<SwimCharacterSpawnSettings_State>)

 public:
  static void DescribeFields(engine::FieldSet<SwimCharacterSpawnSettings_State>& f);
  SwimCharacterState::State state = SwimCharacterState::State::Swimming;
};

class SwimCharacterSpawnSettings_Interaction : public AutoSystemData<SwimCharacterSpawnSettings_Interaction> {
  KESTRUNE_COMPONENT(SwimCharacterSpawnSettings_Interaction, AutoSystemData<SwimCharacterSpawnSettings_Interaction>)

 public:
  static void DescribeFields(engine::FieldSet<SwimCharacterSpawnSettings_Interaction>& f);
  bool grabbable = false;
  bool isKinematic = false;
};

// Authored; no system reads it.
class SwimCharacterSpawner_SpawnRadius : public AutoSystemData<SwimCharacterSpawner_SpawnRadius> {
  KESTRUNE_COMPONENT(SwimCharacterSpawner_SpawnRadius, AutoSystemData<SwimCharacterSpawner_SpawnRadius>)

 public:
  static void DescribeFields(engine::FieldSet<SwimCharacterSpawner_SpawnRadius>& f);
  float minRadius = 0;
  float maxRadius = 1;
};

// Spawns swimmers at its position while its SpawnCount is positive: one every
// delayBetweenSpawns seconds (the count is left as it is, so it trickles on), or, without a
// delay (0 or less), the whole count at once, which is then spent.
class DelayedSwimSpawner : public AutoSystemData<DelayedSwimSpawner> {
  KESTRUNE_COMPONENT(DelayedSwimSpawner, AutoSystemData<DelayedSwimSpawner>)

 public:
  static void DescribeFields(engine::FieldSet<DelayedSwimSpawner>& f);
  float delayBetweenSpawns = -1;  // s
  float lastSpawnTime = 0;        // game time of the last spawn
  SpawnerReport report;

  // UpdateSystems 120, over DelayedSwimSpawner with SpawnGroupTarget and SpawnCount.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
    std::vector<glm::vec2> points;
  };
};

}  // namespace kestrune

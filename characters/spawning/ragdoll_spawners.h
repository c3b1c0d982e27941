#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Ragdolls come from the CharacterManager's ragdollInstantiator: a template of several
// Rigidbody2D bodies on hinge joints (templates/ragdoll_kid.json). These spawners make them
// without CharacterSpawnUtils and read none of the character spawn settings.

// Makes one ragdoll under targetGroup whenever that group has stayed empty for longer than
// minDelay seconds.
class RagdollCharacterSpawner : public AutoSystemData<RagdollCharacterSpawner> {
  KESTRUNE_COMPONENT(RagdollCharacterSpawner, AutoSystemData<RagdollCharacterSpawner>)

 public:
  static void DescribeFields(engine::FieldSet<RagdollCharacterSpawner>& f);
  engine::Handle<engine::GameObject> targetGroup;
  float minDelay = 0;               // s
  float timeSinceRequireSpawn = 0;  // s the group has been empty since the last ragdoll

  struct Sys : SimpleSystem<RagdollCharacterSpawner> {
    void OnUpdateInstance(RagdollCharacterSpawner& spawner) override;
  };
};

// Replaces each character of groupObject that lies still (in CharacterStateLie, its player
// stopped) by a ragdoll at its place.
class ReplaceLyingByRagdollSpawner : public AutoSystemData<ReplaceLyingByRagdollSpawner> {
  KESTRUNE_COMPONENT(ReplaceLyingByRagdollSpawner, AutoSystemData<ReplaceLyingByRagdollSpawner>)

 public:
  static void DescribeFields(engine::FieldSet<ReplaceLyingByRagdollSpawner>& f);
  engine::Handle<engine::GameObject> groupObject;

  struct Sys : SimpleSystem<ReplaceLyingByRagdollSpawner> {
    void OnUpdateInstance(ReplaceLyingByRagdollSpawner& spawner) override;
  };
};

// Settings on a ragdoll spawner's object, applied to every ragdoll it makes.
class RagdollSpawnerSettings_LinearVelocity : public AutoSystemData<RagdollSpawnerSettings_LinearVelocity> {
  KESTRUNE_COMPONENT(RagdollSpawnerSettings_LinearVelocity, AutoSystemData<RagdollSpawnerSettings_LinearVelocity>)

 public:
  static void DescribeFields(engine::FieldSet<RagdollSpawnerSettings_LinearVelocity>& f);
  glm::vec2 velocity{0.0f};  // units per second, for every body
};

class RagdollSpawnerSettings_AngularVelocity : public AutoSystemData<RagdollSpawnerSettings_AngularVelocity> {
  KESTRUNE_COMPONENT(RagdollSpawnerSettings_AngularVelocity, AutoSystemData<RagdollSpawnerSettings_AngularVelocity>)

 public:
  static void DescribeFields(engine::FieldSet<RagdollSpawnerSettings_AngularVelocity>& f);
  float angularVelocity = 0;  // degrees per second, for every body
};

// The surface the ragdoll's projected shadows fall on. The shadows live above this library, so
// the setting is not handed on: it is logged once and otherwise does nothing (a template's
// shadow names its surface instead, ProjectedShadow.targetSurfaceName).
class RagdollSpawnerSettings_ShadowPlane : public AutoSystemData<RagdollSpawnerSettings_ShadowPlane> {
  KESTRUNE_COMPONENT(RagdollSpawnerSettings_ShadowPlane, AutoSystemData<RagdollSpawnerSettings_ShadowPlane>)

 public:
  static void DescribeFields(engine::FieldSet<RagdollSpawnerSettings_ShadowPlane>& f);
  engine::Handle<engine::GameObject> shadowPlaneObject;
};

struct RagdollSpawnerUtils {
  // A ragdoll from the scene's CharacterManager under parent at position; throws when the scene
  // has no manager with a ragdollInstantiator.
  static engine::GameObject& Create(engine::GameObject& parent, const glm::vec3& position);
  // Applies the ragdoll settings found on spawnerObj to every body of a new ragdoll (inactive
  // ones too).
  static void InitSpawned(const engine::GameObject& spawnerObj, engine::GameObject& instance);
};

}  // namespace kestrune

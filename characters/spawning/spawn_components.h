#pragma once

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"
#include "mechanics/character_parts/character_falling_in_hole_mode.h"

namespace kestrune {

// Components of a spawner object. Spawner systems decide where and how many characters appear;
// CharacterSpawnUtils::Spawn reads these to make them.

// Characters the spawner still has to make; spawner systems read it and set it back to 0.
class SpawnCount : public AutoSystemData<SpawnCount> {
  KESTRUNE_COMPONENT(SpawnCount, AutoSystemData<SpawnCount>)

 public:
  static void DescribeFields(engine::FieldSet<SpawnCount>& f);
  int count = 0;
};

// Parent of every character the spawner makes, usually a CharacterGroup's object.
class SpawnGroupTarget : public AutoSystemData<SpawnGroupTarget> {
  KESTRUNE_COMPONENT(SpawnGroupTarget, AutoSystemData<SpawnGroupTarget>)

 public:
  static void DescribeFields(engine::FieldSet<SpawnGroupTarget>& f);
  engine::Handle<engine::GameObject> targetGroupObject;
};

// The object whose InstantiatorComponent makes the characters. Sys replaces the authored value
// with the scene's CharacterManager instantiator for the spawner's kind.
class SpawnInstantiatorReference : public AutoSystemData<SpawnInstantiatorReference> {
  KESTRUNE_COMPONENT(SpawnInstantiatorReference, AutoSystemData<SpawnInstantiatorReference>)

 public:
  static void DescribeFields(engine::FieldSet<SpawnInstantiatorReference>& f);
  engine::Handle<engine::GameObject> instantiatorObject;

  // Runs every frame and once at scene set-up. A spawner whose kind has no instantiator keeps
  // its reference and is reported once; the spawners after it are still refreshed.
  struct Sys : SimpleSystem<SpawnInstantiatorReference> {
    void OnUpdateInstance(SpawnInstantiatorReference& reference) override;
  };

 private:
  bool reportedUnresolved_ = false;  // cleared again by a resolution that succeeds
};

// Spawn settings are read from spawnSettingsObject instead of the spawner.
class CharacterSpawnSettingsReference : public AutoSystemData<CharacterSpawnSettingsReference> {
  KESTRUNE_COMPONENT(CharacterSpawnSettingsReference, AutoSystemData<CharacterSpawnSettingsReference>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSettingsReference>& f);
  engine::Handle<engine::GameObject> spawnSettingsObject;
};

// Settings read once at spawn time from the settings object. They count while present, enabled
// or not; markers have no fields.

// New characters start inactive.
class CharacterSpawnSetting_SetInactive : public engine::Component {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_SetInactive, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_SetInactive>&) {}
};

// Falling-in-hole characters start in this mode.
class CharacterSpawnSetting_Falling_Mode : public engine::Component {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Falling_Mode, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_Falling_Mode>& f);
  CharacterFallingInHoleMode mode = CharacterFallingInHoleMode::Slowdown;
};

// Diving characters: each new one in turn becomes targetObject's ObjectReference target.
class CharacterSpawnSetting_SetCreatedAsReference : public engine::Component {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_SetCreatedAsReference, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_SetCreatedAsReference>& f);
  engine::Handle<engine::GameObject> targetObject;
};

// New characters move to reset positions; the Reset_ components below say where.
class CharacterSpawnSetting_Reset : public engine::Component {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Reset, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_Reset>&) {}
};

// Reset positions just outside the camera view, grown by the offset.
class CharacterSpawnSetting_Reset_ModeOutOfScreen : public engine::Component {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Reset_ModeOutOfScreen, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_Reset_ModeOutOfScreen>&) {}
};

// Reset positions at the offset from the spawn point; wins over the out-of-screen mode.
class CharacterSpawnSetting_Reset_ModeWithOffset : public engine::Component {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Reset_ModeWithOffset, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_Reset_ModeWithOffset>&) {}
};

class CharacterSpawnSetting_Reset_Offset : public engine::Component {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Reset_Offset, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_Reset_Offset>& f);
  float offset = 10;  // world units; without this component the offset is 15
};

class CharacterSpawnSetting_Reset_OffsetRandomized : public engine::Component {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Reset_OffsetRandomized, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_Reset_OffsetRandomized>& f);
  FloatRange offsetRange{0, 10};  // world units, one draw per character
};

class CharacterSpawnSetting_Reset_Angle : public engine::Component {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Reset_Angle, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_Reset_Angle>& f);
  float angle = 10;  // degrees, added to the base direction
};

// The reset direction points from the world origin through the spawn point.
class CharacterSpawnSetting_Reset_AngleFromPos : public engine::Component {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Reset_AngleFromPos, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_Reset_AngleFromPos>&) {}
};

class CharacterSpawnSetting_Reset_AngleRandomized : public engine::Component {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Reset_AngleRandomized, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_Reset_AngleRandomized>& f);
  FloatRange angleRange{0, 360};  // degrees, one draw per character
};

// Walking/running characters walk back from their reset position to their spawn point.
class CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset : public engine::Component {
  KESTRUNE_COMPONENT(CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset>&) {}
};

}  // namespace kestrune

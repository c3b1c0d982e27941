#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

class Character;
class CharacterGroup;

// How a character enters a hole.
enum class JumpMode : std::int32_t { JumpActive = 0, GetPushed = 1, FallPassive = 2, Run = 3 };

// A round hole walking characters fall into: a character whose body touches physicsCollider, and
// who may fall in, drops in passively. The two lists hold, for this frame only, who started and
// who finished falling in. The object also carries a Radius, aimed at by running characters.
class Hole : public AutoSystemData<Hole> {
  KESTRUNE_COMPONENT(Hole, AutoSystemData<Hole>)

 public:
  static constexpr int kMaxContacts = 128;  // looked at per hole and step, shared by all holes
  static void DescribeFields(engine::FieldSet<Hole>& f);
  engine::Handle<engine::Collider2D> physicsCollider;
  SpriteAnimationRef idleAnimation;
  engine::Handle<SpriteAnimationPlayer> animationPlayer;  // found on enable, inactive ones too
  float distanceMultiplier = 1;
  engine::AssetRef<SoundDefinition> fallHoleSound;
  std::vector<engine::Handle<Character>> startFallCharacters, endFallCharacters;

  // Joins the registry, finds the player and plays idleAnimation at once.
  void OnEnable() override;
};

// Characters touching a hole fall in passively (each physics step).
struct HoleSystem_PhysicsUpdate : UpdateSystem {
  void OnUpdate() override;
};

// Empties both per-frame lists of every hole (late in the frame).
struct HoleSystem_LateUpdateReset : SimpleSystem<Hole> {
  void OnUpdateInstance(Hole& hole) override;
};

// Characters of one layer inside the trigger's own collider run and jump into `hole`.
class HoleRunTrigger : public AutoSystemData<HoleRunTrigger> {
  KESTRUNE_COMPONENT(HoleRunTrigger, AutoSystemData<HoleRunTrigger>)

 public:
  static constexpr int kMaxColliders = 1024;
  static void DescribeFields(engine::FieldSet<HoleRunTrigger>& f);
  engine::Handle<Hole> hole;
  engine::Handle<CharacterGroup> groupFilter;
  std::int32_t layer = 0;  // CharacterPhysicsLayer
  bool useGroupFilter = false;
};

struct HoleRunTrigger_System : SimpleSystem<HoleRunTrigger> {
  void OnUpdateInstance(HoleRunTrigger& trigger) override;
};

// Copies fallEnabled to every character of the group on targetGroupObject (each physics step).
class FallInHoleEnabled : public AutoSystemData<FallInHoleEnabled> {
  KESTRUNE_COMPONENT(FallInHoleEnabled, AutoSystemData<FallInHoleEnabled>)

 public:
  static void DescribeFields(engine::FieldSet<FallInHoleEnabled>& f);
  engine::Handle<engine::GameObject> targetGroupObject;
  bool fallEnabled = true;

  struct Sys : SimpleSystem<FallInHoleEnabled> {
    void OnUpdateInstance(FallInHoleEnabled& flag) override;
  };
};

// Adds this frame's starts (StartFall) or ends (EndFall) of holeObject's falls to the own IntValue.
class HoleFallCountToIntValue : public AutoSystemData<HoleFallCountToIntValue> {
  KESTRUNE_COMPONENT(HoleFallCountToIntValue, AutoSystemData<HoleFallCountToIntValue>)

 public:
  enum class Mode : std::int32_t { StartFall = 0, EndFall = 1 };
  static void DescribeFields(engine::FieldSet<HoleFallCountToIntValue>& f);
  engine::Handle<engine::GameObject> holeObject;
  Mode mode = Mode::StartFall;

  struct Sys : SimpleSystem<HoleFallCountToIntValue> {
    void OnUpdateInstance(HoleFallCountToIntValue& counter) override;
  };
};

// The own IntValue := 0 in a frame when a character starts falling into holeObject.
class ResetCountIfFallingInHole : public AutoSystemData<ResetCountIfFallingInHole> {
  KESTRUNE_COMPONENT(ResetCountIfFallingInHole, AutoSystemData<ResetCountIfFallingInHole>)

 public:
  static void DescribeFields(engine::FieldSet<ResetCountIfFallingInHole>& f);
  engine::Handle<engine::GameObject> holeObject;

  struct Sys : SimpleSystem<ResetCountIfFallingInHole> {
    void OnUpdateInstance(ResetCountIfFallingInHole& reset) override;
  };
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::JumpMode> {
  using E = kestrune::JumpMode;
  static constexpr std::array<std::pair<std::string_view, E>, 4> values{
      {{"JumpActive", E::JumpActive}, {"GetPushed", E::GetPushed}, {"FallPassive", E::FallPassive}, {"Run", E::Run}}};
};

template <>
struct kestrune::engine::EnumNames<kestrune::HoleFallCountToIntValue::Mode> {
  using E = kestrune::HoleFallCountToIntValue::Mode;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{
      {{"StartFall", E::StartFall}, {"EndFall", E::EndFall}}};
};

#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The line that a spawner puts its characters on.
class SpawnChannelTarget : public AutoSystemData<SpawnChannelTarget> {
  KESTRUNE_COMPONENT(SpawnChannelTarget, AutoSystemData<SpawnChannelTarget>)

 public:
  static void DescribeFields(engine::FieldSet<SpawnChannelTarget>& f);
  engine::Handle<engine::GameObject> targetChannel;
};

// Spawns SpawnCount.count characters at the spawner's own Position1D (0 without one).
class LineCharacterSpawner : public AutoSystemData<LineCharacterSpawner> {
  KESTRUNE_COMPONENT(LineCharacterSpawner, AutoSystemData<LineCharacterSpawner>)

 public:
  static void DescribeFields(engine::FieldSet<LineCharacterSpawner>&) {}

  // UpdateSystems 122, with SpawnCount; the count goes back to 0. A negative count is left.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Spawns one character per position of the spawner's Position1DList, then clears the list.
class LineCharacterSpawnerFromPositionsList : public AutoSystemData<LineCharacterSpawnerFromPositionsList> {
  KESTRUNE_COMPONENT(LineCharacterSpawnerFromPositionsList, AutoSystemData<LineCharacterSpawnerFromPositionsList>)

 public:
  static void DescribeFields(engine::FieldSet<LineCharacterSpawnerFromPositionsList>&) {}

  // UpdateSystems 123.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

struct LineCharacterSpawnerUtils {
  // More characters than this in one spawn are capped, with a warning: the pool's limit.
  static constexpr int kMaxSpawn = 10000;
  // Makes one line character per position with the scene's CharacterManager lineCharacter
  // instantiator, under the spawner's SpawnGroupTarget, at those body positions on the
  // spawner's SpawnChannelTarget. instances (null: a reused list) receives them.
  static void Spawn(engine::GameObject& spawnerObject, std::span<const float> positions,
                    std::vector<engine::GameObject*>* instances);
  // Puts every instance on the spawner's channel.
  static void Init(std::span<engine::GameObject* const> instances, engine::GameObject& spawnerObject);
};

// The animations a line character shows by its pressure.
class LineCharacterAnimations : public AutoSystemData<LineCharacterAnimations> {
  KESTRUNE_COMPONENT(LineCharacterAnimations, AutoSystemData<LineCharacterAnimations>)

 public:
  static void DescribeFields(engine::FieldSet<LineCharacterAnimations>& f);
  std::vector<SpriteAnimationRef> relaxedAnimations;  // one picked at random at each relaxing
  SpriteAnimationRef relaxedToPressedAnimation;       // frames scrubbed by pressure
  SpriteAnimationRef pressedAnimation;
};

// How hard the character is squeezed by the one behind it: 0 from a gap of the two
// noPressureDistances, 1 at the two fullPressureDistances or closer, shared by influence.
class LinePressure : public AutoSystemData<LinePressure> {
  KESTRUNE_COMPONENT(LinePressure, AutoSystemData<LinePressure>)

 public:
  static void DescribeFields(engine::FieldSet<LinePressure>& f);
  float pressure = 0;  // recomputed every frame
  float fullPressureDistance = 0.8f;
  float noPressureDistance = 0.9f;

  // UpdateSystems 188, on the simulation groups rebuilt at 166.
  struct Sys : UpdateSystem {
    void OnUpdate() override;

   private:
    struct Entry {
      LinePressure* pressure;
      float position;
      float influence;
    };
    std::vector<Entry> entries_;  // one group's characters, reused
  };
};

// The four-state machine that picks a line character's animation from its pressure.
class LineCharacterState : public AutoSystemData<LineCharacterState>, public IPoolInitHandler {
  KESTRUNE_COMPONENT(LineCharacterState, AutoSystemData<LineCharacterState>)

 public:
  enum class State : std::int32_t { None = 0, Relaxed = 1, Transition = 2, Pressed = 3 };
  static void DescribeFields(engine::FieldSet<LineCharacterState>&) {}
  // A character back from its pool starts afresh: no state yet, a body at rest and nothing to
  // interpolate from.
  void InitFromPoolBeforeEnable() override;
  State currentState = State::None;
  State nextState = State::Relaxed;

  // UpdateSystems 189, with LinePressure, PhysicsBody1D, SpriteAnimationPlayer and
  // LineCharacterAnimations.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
  // Step 1: the next state from the current one at pressure p.
  static State Next(State current, State next, float p);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::LineCharacterState::State> {
  static constexpr std::array<std::pair<std::string_view, kestrune::LineCharacterState::State>, 4> values{
      {{"None", kestrune::LineCharacterState::State::None},
       {"Relaxed", kestrune::LineCharacterState::State::Relaxed},
       {"Transition", kestrune::LineCharacterState::State::Transition},
       {"Pressed", kestrune::LineCharacterState::State::Pressed}}};
};

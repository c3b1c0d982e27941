#pragma once

#include <memory>

#include "animation_sound/sound/sound_scale.h"
#include "characters/entity/character_resources.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/instantiation/instantiator_component.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "input/intents/character_input_collider_settings.h"
#include "physics/bodies/physics_rigidbody_pool.h"

namespace kestrune {

class CharacterMovementSettings;

// What embodies a character wrapper, and which instantiator makes it.
enum class CharacterRepresentationType {
  None = 0,
  SqueezeCharacter = 1,
  SqueezePuppet = 2,
  FallingInHole = 3,
  WalkRun = 4,
  Clap = 5,
  Dive = 6,
  Swim = 7,
};

// One per scene: the instantiators of every character kind, the shared animations, the default
// movement settings and the pools of bodies and input colliders.
class CharacterManager : public AutoSystemData<CharacterManager> {
  KESTRUNE_COMPONENT(CharacterManager, AutoSystemData<CharacterManager>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterManager>& f);

  engine::Handle<InstantiatorComponent> walkRunInstantiator, diveInstantiator, squeezeInstantiator,
      squeezePuppetInstantiator, fallingInHoleInstantiator, clapInstantiator, ragdollInstantiator, lineCharacter,
      fallingInstantiator, swimmingInstantiator, fartInstantiator, singInstantiator;
  CharacterResources resources;
  engine::Handle<CharacterMovementSettings> defaultMovementSettings;  // given to every pooled character
  engine::Handle<PhysicsRigidbodyPool> physicsObjectPool;
  engine::Handle<PhysicsRigidbodyPool> inputObjectPool;
  std::shared_ptr<CharacterInputColliderSettings> defaultInputColliderSettings;  // built when enabled
  engine::AssetRef<SoundScale> soundScale;

  // Builds the default input collider settings from the box collider of the input pool's
  // template object (first of the reactive systems). The first time, warns once naming the
  // animation lists of `resources` that the character states play and that are empty.
  struct ReactiveEnableSys : ReactiveEnableSystem<CharacterManager> {
    void OnEnable(CharacterManager& manager) override;
  };

 private:
  bool warnedEmptyResources_ = false;
};

struct CharacterManagerUtils {
  // Every active walk/run and clap character goes back to its pool.
  static void Cleanup(CharacterManager& manager);
  // The object of the instantiator of a representation; throws std::out_of_range naming
  // "type" for a type without one.
  static engine::GameObject& GetInstantiator(CharacterManager& manager, CharacterRepresentationType type);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::CharacterRepresentationType> {
  using E = kestrune::CharacterRepresentationType;
  static constexpr std::array<std::pair<std::string_view, E>, 8> values{
      {{"None", E::None},
       {"SqueezeCharacter", E::SqueezeCharacter},
       {"SqueezePuppet", E::SqueezePuppet},
       {"FallingInHole", E::FallingInHole},
       {"WalkRun", E::WalkRun},
       {"Clap", E::Clap},
       {"Dive", E::Dive},
       {"Swim", E::Swim}}};
};

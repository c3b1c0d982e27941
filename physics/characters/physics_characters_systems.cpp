#include "physics/characters/physics_characters_systems.h"

#include "characters/entity/character.h"
#include "characters/input/character_input_object_state.h"
#include "characters/input/character_input_object_utils.h"
#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "physics/characters/kinematic_release.h"
#include "physics/characters/rigidbody_2d_group_from_character_group.h"
#include "physics/characters/set_constraints.h"

namespace kestrune {

namespace {
// A character without an input collider state has no input collider to switch.
void SwitchInputCollider(Character& character, bool enabled) {
  if (CharacterInputObjectState* state = character.inputObjectState.get())
    CharacterInputObjectUtils::SetInputColliderEnabled(*state, enabled);
}
}  // namespace

void RegisterPhysicsCharactersSystems(SystemRegistry& registry) {
  KinematicRelease::setInputColliderEnabled = &SwitchInputCollider;
  registry.Register(KESTRUNE_SYSTEM(Rigidbody2DGroupFromCharacterGroup::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetConstraints::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetKinematic::Sys));
  registry.Register(KESTRUNE_SYSTEM(KinematicRelease::Sys));
}

void RegisterPhysicsCharactersComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  KinematicRelease::setInputColliderEnabled = &SwitchInputCollider;
  ComponentRegistry::Register<Rigidbody2DGroupFromCharacterGroup>();
  ComponentRegistry::Register<SetConstraints>();
  ComponentRegistry::Register<SetKinematic>();
  ComponentRegistry::Register<KinematicRelease>();
}

}  // namespace kestrune

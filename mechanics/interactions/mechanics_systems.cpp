#include "mechanics/interactions/mechanics_systems.h"

#include "characters/entity/character_manager.h"
#include "characters/spawning/character_kind_initialisers.h"
#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "mechanics/character_parts/cluster_member.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole_input.h"
#include "mechanics/interactions/farter.h"
#include "mechanics/interactions/mechanics_spawn_utils.h"

namespace kestrune {

// The mechanics' systems in frame-table order; the character kinds they bring get their
// initialisers here.
void RegisterMechanicsSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(CharacterFallingInHoleInputAutoRelease::ResetFastLerpSys));
  registry.Register(KESTRUNE_SYSTEM(CharacterFallingInHole::PhysicsSys));
  registry.Register(KESTRUNE_SYSTEM(CharacterFallingInHole::ReactiveSys));

  using T = CharacterRepresentationType;
  CharacterKindInitialisers::Set(T::FallingInHole, &CharacterFallingInHoleSpawnUtils::Init);
  CharacterKindInitialisers::Set(T::Clap, &CharacterClapSpawnUtils::Init);
  CharacterKindInitialisers::Set(T::Dive, &CharacterDiveSpawnUtils::Init);
  CharacterKindInitialisers::Set(T::Swim, &CharacterSwimSpawnUtils::Init);
}

void RegisterMechanicsComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<Farter>();
  ComponentRegistry::Register<TalkingObject>();
  ComponentRegistry::Register<ClusterMember>();
  ComponentRegistry::Register<CharacterFallingInHole>();
  ComponentRegistry::Register<CharacterFallingInHoleInputSwitch>();
  ComponentRegistry::Register<CharacterFallingInHoleInputAutoRelease>();
}

}  // namespace kestrune

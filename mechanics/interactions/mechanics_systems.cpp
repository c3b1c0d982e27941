#include "mechanics/interactions/mechanics_systems.h"

#include "characters/entity/character_manager.h"
#include "characters/spawning/character_kind_initialisers.h"
#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/interactions/farter.h"
#include "mechanics/interactions/mechanics_spawn_utils.h"

namespace kestrune {

// None of the mechanics' systems is built yet: their places hold placeholders. The character
// kinds they bring get their initialisers here.
void RegisterMechanicsSystems(SystemRegistry& /*registry*/) {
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
}

}  // namespace kestrune

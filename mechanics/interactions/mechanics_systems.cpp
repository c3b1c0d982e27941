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
#include "mechanics/interactions/swim/swim_character.h"
#include "mechanics/interactions/swim/swim_reactions.h"
#include "mechanics/interactions/swim/water_surface_splash.h"

namespace kestrune {

// The mechanics' systems in frame-table order; the character kinds they bring get their
// initialisers here.
void RegisterMechanicsSystems(SystemRegistry& registry) {
  // UpdateSystems 120, 208-219, 353 and 354; PhysicsSystems 72 and 112: the swimmers.
  registry.Register(KESTRUNE_SYSTEM(DelayedSwimSpawner::Sys));
  registry.Register(KESTRUNE_SYSTEM(SwimCharacterInitSystem));
  registry.Register(KESTRUNE_SYSTEM(SwimPhysicsInterpolationSystem_EarlyUpdate));
  registry.Register(KESTRUNE_SYSTEM(SwimPlungeEffectorSystem));
  registry.Register(KESTRUNE_SYSTEM(SwimSplashFromMovementSystem_Update));
  registry.Register(KESTRUNE_SYSTEM(SwimCharacterUpdateStateSystem));
  registry.Register(KESTRUNE_SYSTEM(SwimCharacterChangeStateSplashSystem));
  registry.Register(KESTRUNE_SYSTEM(SwimCharacterChangeStatePhysicsSystem));
  registry.Register(KESTRUNE_SYSTEM(SwimCharacterChangeStateAnimationSystem));
  registry.Register(KESTRUNE_SYSTEM(SwimCharacterChangeStateSystem));
  registry.Register(KESTRUNE_SYSTEM(WaterSurfaceSplashForceSystem));
  registry.Register(KESTRUNE_SYSTEM(WaterSurfaceSplashSystem_Update));
  registry.Register(KESTRUNE_SYSTEM(SwimDivingReactionDestroySystem));
  registry.Register(KESTRUNE_SYSTEM(SwimDivingReactionAppearRandomlySystem));
  registry.Register(KESTRUNE_SYSTEM(SwimCharacterDownForceSystem));
  registry.Register(KESTRUNE_SYSTEM(SwimPhysicsSystem_FixedUpdate));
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
  ComponentRegistry::Register<SwimCharacterState>();
  ComponentRegistry::Register<SwimCharacterPhysics>();
  ComponentRegistry::Register<SwimCharacterAnimationTarget>();
  ComponentRegistry::Register<SwimAnimations>();
  ComponentRegistry::Register<SwimCharacterColliderReferences>();
  ComponentRegistry::Register<SwimCharacterDownForce>();
  ComponentRegistry::Register<SwimPlungeEffector>();
  ComponentRegistry::Register<SwimDivingReactionAppear>();
  ComponentRegistry::Register<SwimDivingReactionDestroy>();
  ComponentRegistry::Register<SwimCharacterSpawnSettings_State>();
  ComponentRegistry::Register<SwimCharacterSpawnSettings_Interaction>();
  ComponentRegistry::Register<SwimCharacterSpawner_SpawnRadius>();
  ComponentRegistry::Register<DelayedSwimSpawner>();
  ComponentRegistry::Register<WaterSurfaceSplashState>();
  ComponentRegistry::Register<SplashManager>();
  ComponentRegistry::Register<SwimSplashFromMovement>();
  ComponentRegistry::Register<SwimSplashFromSing>();
}

}  // namespace kestrune

/*
 * Hooks the interaction mechanics into the rest of the program through two entry points.
 * RegisterMechanicsSystems fills the registry it is given with systems and then ties four
 * character kinds to the functions that set up freshly spawned characters.
 * RegisterMechanicsComponents makes the component types known, among them spawn settings that
 * those functions look up on the settings object. No mechanic runs here: a new one needs its
 * system entries, its component entries and, if it brings a character kind, an initialiser.
 */
#include "mechanics/interactions/mechanics_systems.h"

#include "characters/entity/character_manager.h"
#include "characters/spawning/character_kind_initialisers.h"
#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "mechanics/character_parts/cluster_member.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/interactions/dive/dive_character.h"
#include "mechanics/interactions/dive/dive_control.h"
#include "mechanics/interactions/dive/dive_progress_to_float.h"
#include "mechanics/interactions/dive/dive_spawn_settings.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole_input.h"
#include "mechanics/interactions/clapping/new_clap.h"
#include "mechanics/interactions/farter.h"
#include "mechanics/interactions/holes/character_state_jump_into_hole.h"
#include "mechanics/interactions/holes/force_to_hole.h"
#include "mechanics/interactions/holes/hole.h"
#include "mechanics/interactions/holes/hole_effector_2d.h"
#include "mechanics/interactions/holes/simple_hole.h"
#include "mechanics/interactions/holes/simple_hole_character.h"
#include "mechanics/interactions/holes/simple_hole_effects.h"
#include "mechanics/interactions/mechanics_spawn_utils.h"
#include "mechanics/interactions/swim/dive_at_center_of_cluster.h"
#include "mechanics/interactions/swim/swim_character.h"
#include "mechanics/interactions/swim/swim_reactions.h"
#include "mechanics/interactions/swim/water_surface_splash.h"
#include "mechanics/interactions/singing/force_buffer_reset_force_of_not_singing.h"
#include "mechanics/interactions/singing/sing_count_to_int.h"
#include "mechanics/interactions/singing/sing_reset_after_delay.h"
#include "mechanics/interactions/singing/sing_sequence.h"
#include "mechanics/interactions/singing/singer.h"
#include "mechanics/interactions/singing/singer_clusters.h"
#include "mechanics/interactions/waves/action_create_wave.h"
#include "mechanics/interactions/waves/wave_component.h"
#include "mechanics/interactions/waves/wave_reactions.h"

namespace kestrune {

// The mechanics' systems in frame-table order; the character kinds they bring get their
// initialisers here.
void RegisterMechanicsSystems(SystemRegistry& registry) {
  // One component may fill several entries, and these need not be neighbours:
  // DiveCharacterRotationSpring has InterpolateSys near the top and PhysicsSys well below the
  // swimmers. Moving one entry does not carry the other along.
  registry.Register(KESTRUNE_SYSTEM(DiveProgress::Sys));
  registry.Register(KESTRUNE_SYSTEM(DiveProgressToFloat::Sys));
  registry.Register(KESTRUNE_SYSTEM(HoleFallCountToIntValue::Sys));
  registry.Register(KESTRUNE_SYSTEM(SimpleHoleSelector::Sys));
  registry.Register(KESTRUNE_SYSTEM(SimpleHoleOpenState::InterpolateSys));
  registry.Register(KESTRUNE_SYSTEM(SimpleHoleObjectStatePrecise::Sys));
  registry.Register(KESTRUNE_SYSTEM(SimpleHoleObjectStateRagdoll::Sys));
  registry.Register(KESTRUNE_SYSTEM(DiveCharacterRotationSpring::InterpolateSys));
  registry.Register(KESTRUNE_SYSTEM(DiveControlledCharacterSelector::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(DiveControlledLinePhysics::Sys));
  registry.Register(KESTRUNE_SYSTEM(DiveControlledCharacter::Sys));
  registry.Register(KESTRUNE_SYSTEM(DiveCharacterAnimationState::Sys));
  // UpdateSystems 120, 207-219, 353 and 354; PhysicsSystems 72 and 112: the swimmers.
  registry.Register(KESTRUNE_SYSTEM(DelayedSwimSpawner::Sys));
  // A spawn with a state setting writes only targetState and sets the colliders by currentState,
  // so a fresh swimmer can reach the swim systems with its two states different.
  registry.Register(KESTRUNE_SYSTEM(SwimCharacterInitSystem));
  registry.Register(KESTRUNE_SYSTEM(SwimPhysicsInterpolationSystem_EarlyUpdate));
  registry.Register(KESTRUNE_SYSTEM(SwimPlungeEffectorSystem));
  registry.Register(KESTRUNE_SYSTEM(SwimSplashFromMovementSystem_Update));
  registry.Register(KESTRUNE_SYSTEM(SwimSplashFromSingSystem_Update));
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
  registry.Register(KESTRUNE_SYSTEM(ResetCountIfFallingInHole::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_ToHoleInputAnglesFromMouse::Sys));
  registry.Register(KESTRUNE_SYSTEM(SimpleHoleTransform::Sys));
  registry.Register(KESTRUNE_SYSTEM(SimpleHoleMaskMaterials::Sys));
  registry.Register(KESTRUNE_SYSTEM(HoleSystem_LateUpdateReset));
  // CharacterFallingInHole has a second entry, ReactiveSys, further down. Both belong to the
  // component whose mode the falling initialiser writes at spawn.
  registry.Register(KESTRUNE_SYSTEM(CharacterFallingInHole::PhysicsSys));
  registry.Register(KESTRUNE_SYSTEM(FallInHoleEnabled::Sys));
  registry.Register(KESTRUNE_SYSTEM(HoleSystem_PhysicsUpdate));
  registry.Register(KESTRUNE_SYSTEM(HoleRunTrigger_System));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_ToHoleInputVelocities::Sys));
  registry.Register(KESTRUNE_SYSTEM(HoleOpenToPointEffectorForce::Sys));
  registry.Register(KESTRUNE_SYSTEM(HoleOpenToHoleEffector::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBufferForce_ToHole::Sys));
  registry.Register(KESTRUNE_SYSTEM(FallInHoleEnabledFromForce::Sys));
  registry.Register(KESTRUNE_SYSTEM(HoleEffector2DSystem));
  registry.Register(KESTRUNE_SYSTEM(DiveCharacterMovementTarget::Sys));
  registry.Register(KESTRUNE_SYSTEM(DiveCharacterSlowdownForce::Sys));
  registry.Register(KESTRUNE_SYSTEM(DiveCharacterRotationSpring::PhysicsSys));
  registry.Register(KESTRUNE_SYSTEM(SimpleHoleOpenToVortexStrength::Sys));
  registry.Register(KESTRUNE_SYSTEM(SimpleHoleOpenToParticleSystemEmission::Sys));
  registry.Register(KESTRUNE_SYSTEM(SimpleHoleContents::Sys));
  registry.Register(KESTRUNE_SYSTEM(SimpleHoleCollider::Sys));
  registry.Register(KESTRUNE_SYSTEM(SimpleHoleOpenIfObjectsAreNear::Sys));
  registry.Register(KESTRUNE_SYSTEM(SimpleHoleTakeOverContents::Sys));
  registry.Register(KESTRUNE_SYSTEM(SimpleHoleDestroyContents::Sys));
  registry.Register(KESTRUNE_SYSTEM(CharacterFallingInHole::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(DiveControlledCharacterSelector::ReactiveSys));
  // DiveControlledCharacter fills three entries: Sys near the top and this reactive pair. Taking
  // the mechanic out means removing all three together with its component registration.
  registry.Register(KESTRUNE_SYSTEM(DiveControlledCharacter::ReactiveEnableSys));
  registry.Register(KESTRUNE_SYSTEM(DiveControlledCharacter::ReactiveDisableSys));
  // It counts the isSinging flags as they stand when it runs. Placed ahead of SingResetAfterDelay
  // in the table, it sees the singers that the reset is about to quiet, and the count drops on a
  // later pass.
  registry.Register(KESTRUNE_SYSTEM(SingCountToInt::Sys));
  registry.Register(KESTRUNE_SYSTEM(NewClap::Sys));
  registry.Register(KESTRUNE_SYSTEM(ChildrenToClusterCollection::Sys));
  registry.Register(KESTRUNE_SYSTEM(SingToClusterMemberEnabled::Sys));
  registry.Register(KESTRUNE_SYSTEM(GenerateClustersSystem));
  registry.Register(KESTRUNE_SYSTEM(DiveAtCenterOfClusterSystem_Update));
  registry.Register(KESTRUNE_SYSTEM(Action_CreateWave::Sys));
  registry.Register(KESTRUNE_SYSTEM(Wave_NewClap::Sys));
  registry.Register(KESTRUNE_SYSTEM(Wave_Falling::Sys));
  registry.Register(KESTRUNE_SYSTEM(Wave_SwimState::Sys));
  registry.Register(KESTRUNE_SYSTEM(Wave_Sing::Sys));
  registry.Register(KESTRUNE_SYSTEM(Wave_MoveToScaledPosition::Sys));
  // Once its delay has run out, the reset clears the flags on each update, not just once. A wave
  // that starts a singer after that is overruled until a newer input time is recorded.
  registry.Register(KESTRUNE_SYSTEM(SingResetAfterDelay::Sys));
  registry.Register(KESTRUNE_SYSTEM(Farter::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(Singer::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(NewClapAudio::Sys));
  registry.Register(KESTRUNE_SYSTEM(Singer::LateUpdateSys));
  // It only overwrites buffer entries with zero, so its place matters: the ForceBufferForce_ToHole
  // entries come before it, and a force added to the buffer after it has run would still reach
  // silent members.
  registry.Register(KESTRUNE_SYSTEM(ForceBufferResetForceOfNotSinging::Sys));
  registry.Register(KESTRUNE_SYSTEM(Farter::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(Singer::ReactiveSys));

  using T = CharacterRepresentationType;
  // The four initialisers share one signature, the list of new objects and the settings object,
  // and are static, so a plain function address is enough. This one returns at once when the
  // settings object has no falling mode, leaving the characters as they were made.
  CharacterKindInitialisers::Set(T::FallingInHole, &CharacterFallingInHoleSpawnUtils::Init);
  // Its settings decide the first state: a clapCount of 0 starts the character in Ready, while 3,
  // or any other non-zero count, starts it in Clapping.
  CharacterKindInitialisers::Set(T::Clap, &CharacterClapSpawnUtils::Init);
  CharacterKindInitialisers::Set(T::Dive, &CharacterDiveSpawnUtils::Init);
  // It reads three settings independently (reset, state and interaction), so a spawn may use one
  // without the others. With none of them present it changes nothing.
  CharacterKindInitialisers::Set(T::Swim, &CharacterSwimSpawnUtils::Init);
}

// Each call names only a type; no instance or string is passed. For the singing components
// ForceBufferResetForceOfNotSinging, SingCountToInt, SingResetAfterDelay and SingSequenceState,
// the matching Register instantiation stands at the end of the class's own source file, and a
// component added in the same style needs both places.
void RegisterMechanicsComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<Farter>();
  ComponentRegistry::Register<Singer>();
  // This one has no system of its own in the table above. Its tone index moves on only when some
  // code calls SingSequenceUtils::Next.
  ComponentRegistry::Register<SingSequenceState>();
  ComponentRegistry::Register<SingResetAfterDelay>();
  // An object that carries this also needs an IntValue beside it and a groupObject that resolves;
  // otherwise its system throws on update.
  ComponentRegistry::Register<SingCountToInt>();
  ComponentRegistry::Register<ClusterCollection>();
  ComponentRegistry::Register<ClusterSettings>();
  ComponentRegistry::Register<ChildrenToClusterCollection>();
  ComponentRegistry::Register<SingToClusterMemberEnabled>();
  // It takes effect only on an object that also has a ForceBuffer, since its system visits objects
  // holding both.
  ComponentRegistry::Register<ForceBufferResetForceOfNotSinging>();
  ComponentRegistry::Register<WaveComponent>();
  ComponentRegistry::Register<WaveObjectList>();
  ComponentRegistry::Register<WaveDelayFromPoint>();
  ComponentRegistry::Register<WaveDelayChainReaction>();
  ComponentRegistry::Register<WaveDelayLinear>();
  ComponentRegistry::Register<WaveDelayImmediateInteractionDistance>();
  ComponentRegistry::Register<WaveDelayRandomize>();
  ComponentRegistry::Register<WaveDelayInverter>();
  ComponentRegistry::Register<Wave_Falling>();
  ComponentRegistry::Register<Wave_SwimState>();
  ComponentRegistry::Register<Wave_Sing>();
  ComponentRegistry::Register<Wave_MoveToScaledPosition>();
  ComponentRegistry::Register<Action_CreateWave>();
  ComponentRegistry::Register<Wave_NewClap>();
  // A character template for the clap kind needs this with clapResources set, plus a
  // SpriteAnimationPlayer. Without them the initialiser logs an error and skips that character,
  // and the others are still set up.
  ComponentRegistry::Register<NewClap>();
  ComponentRegistry::Register<NewClapAudio>();
  // The clap initialiser finds this on the settings object, not on the clapper. It gives height,
  // count and end mode to the whole batch, so clappers of one spawn differ only in their random
  // start frame.
  ComponentRegistry::Register<CharacterSpawnSetting_StartClapping>();
  ComponentRegistry::Register<TalkingObject>();
  ComponentRegistry::Register<ClusterMember>();
  // The falling initialiser requires this component on the character, whereas
  // CharacterFallingInHoleInputSwitch is optional: without the switch the mode is still set and
  // only the start direction is left alone.
  ComponentRegistry::Register<CharacterFallingInHole>();
  ComponentRegistry::Register<CharacterFallingInHoleInputSwitch>();
  ComponentRegistry::Register<CharacterFallingInHoleInputAutoRelease>();
  ComponentRegistry::Register<SimpleHoleContents>();
  ComponentRegistry::Register<SimpleHoleOpenState>();
  ComponentRegistry::Register<SimpleHoleOpenIfObjectsAreNear>();
  ComponentRegistry::Register<SimpleHoleCollider>();
  ComponentRegistry::Register<SimpleHoleTakeOverContents>();
  ComponentRegistry::Register<SimpleHoleDestroyContents>();
  // A component entry does not imply a system entry: SimpleHoleReference and SimpleHoleObjectState
  // are registered here, yet neither has a system under its own name above.
  ComponentRegistry::Register<SimpleHoleReference>();
  ComponentRegistry::Register<SimpleHoleSelector>();
  ComponentRegistry::Register<SimpleHoleObjectState>();
  ComponentRegistry::Register<SimpleHoleObjectStatePrecise>();
  ComponentRegistry::Register<SimpleHoleObjectStateRagdoll>();
  ComponentRegistry::Register<SimpleHoleMaskMaterials>();
  ComponentRegistry::Register<SimpleHoleTransform>();
  ComponentRegistry::Register<SimpleHoleOpenToParticleSystemEmission>();
  ComponentRegistry::Register<SimpleHoleOpenToVortexStrength>();
  ComponentRegistry::Register<HoleOpenToPointEffectorForce>();
  ComponentRegistry::Register<HoleOpenToHoleEffector>();
  ComponentRegistry::Register<HoleEffector2D>();
  ComponentRegistry::Register<Hole>();
  ComponentRegistry::Register<HoleRunTrigger>();
  ComponentRegistry::Register<FallInHoleEnabled>();
  ComponentRegistry::Register<HoleFallCountToIntValue>();
  ComponentRegistry::Register<ResetCountIfFallingInHole>();
  ComponentRegistry::Register<CharacterStateJumpIntoHole>();
  ComponentRegistry::Register<ForceBufferForce_ToHole>();
  ComponentRegistry::Register<ForceBufferForce_ToHoleInputAnglesFromMouse>();
  ComponentRegistry::Register<ForceBufferForce_ToHoleInputVelocities>();
  ComponentRegistry::Register<FallInHoleEnabledFromForce>();
  ComponentRegistry::Register<DiveCharacterMovementTarget>();
  ComponentRegistry::Register<DiveCharacterSlowdownForce>();
  ComponentRegistry::Register<DiveCharacterRotationSpring>();
  ComponentRegistry::Register<DiveCharacterAnimations>();
  ComponentRegistry::Register<DiveCharacterAnimationState>();
  ComponentRegistry::Register<DiveControlledCharacter>();
  ComponentRegistry::Register<DiveControlledCharacterSelector>();
  ComponentRegistry::Register<DiveControlledLinePhysics>();
  ComponentRegistry::Register<DiveProgress>();
  ComponentRegistry::Register<DiveProgressToFloat>();
  // The dive settings are split into one component type each, so a settings object can carry some
  // of them without the rest.
  ComponentRegistry::Register<DiveCharacterSpawnSetting_Repel>();
  ComponentRegistry::Register<DiveCharacterSpawnSetting_RepelRadius>();
  ComponentRegistry::Register<DiveCharacterSpawnSetting_RepelForce>();
  ComponentRegistry::Register<DiveCharacterSpawnSetting_RandomizeVariant>();
  ComponentRegistry::Register<DiveCharacterSpawnSetting_Variant>();
  ComponentRegistry::Register<DiveCharacterSpawnSetting_Drag>();
  ComponentRegistry::Register<DiveCharacterSpawnSetting_EnableHoleCheck>();
  ComponentRegistry::Register<DiveCharacterSpawnSetting_Velocity>();
  // The swim initialiser logs an error for a character without this state when a state setting is
  // given, and then leaves its colliders untouched too.
  ComponentRegistry::Register<SwimCharacterState>();
  ComponentRegistry::Register<SwimCharacterPhysics>();
  ComponentRegistry::Register<SwimCharacterAnimationTarget>();
  ComponentRegistry::Register<SwimAnimations>();
  // This is optional at spawn: a swimmer without collider references still gets its target state,
  // and only the switching of colliders is skipped.
  ComponentRegistry::Register<SwimCharacterColliderReferences>();
  ComponentRegistry::Register<SwimCharacterDownForce>();
  ComponentRegistry::Register<SwimPlungeEffector>();
  ComponentRegistry::Register<SwimDivingReactionAppear>();
  ComponentRegistry::Register<SwimDivingReactionDestroy>();
  // It is read from the settings object and applied to each spawned swimmer as a target, not as
  // the current state.
  ComponentRegistry::Register<SwimCharacterSpawnSettings_State>();
  // It is applied whether or not a state setting is present. It writes both ways: isKinematic
  // false actively makes the body Dynamic, and grabbable false turns grabbing off, so the
  // template's own values do not survive it.
  ComponentRegistry::Register<SwimCharacterSpawnSettings_Interaction>();
  ComponentRegistry::Register<SwimCharacterSpawner_SpawnRadius>();
  ComponentRegistry::Register<DelayedSwimSpawner>();
  ComponentRegistry::Register<DiveAtCenterOfCluster>();
  ComponentRegistry::Register<CenterOfClusterDiveSettings>();
  ComponentRegistry::Register<WaterSurfaceSplashState>();
  ComponentRegistry::Register<SplashManager>();
  ComponentRegistry::Register<SwimSplashFromMovement>();
  ComponentRegistry::Register<SwimSplashFromSing>();
}

}  // namespace kestrune

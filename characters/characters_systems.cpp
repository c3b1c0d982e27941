/*
 * Enters the character systems and components into their two registries, with one function for
 * each. RegisterCharactersSystems fills the registry it is given, in blocks headed by the moment
 * the systems belong to, while RegisterCharactersComponents calls the engine's component registry
 * directly. The two lists are tied together: where a system is nested in a component type, that
 * component is in the second list too. Types with no system of their own here, such as the
 * movement overrides and spawn settings, appear as components alone.
 */
#include "characters/characters_systems.h"

#include "characters/bounds/character_group_destroy.h"
#include "characters/bounds/character_group_wrap.h"
#include "characters/bounds/destroy_at_external_bounds.h"
#include "characters/bounds/directional_character_group_end_reached.h"
#include "characters/bounds/keep_group_count_destroy_wrapped_exceeding_max_count.h"
#include "characters/bounds/out_of_bounds_time.h"
#include "characters/bounds/reset_to_position_at_bounds.h"
#include "characters/bounds/wrap_at_external_bounds.h"
#include "characters/entity/character.h"
#include "characters/entity/character_manager.h"
#include "characters/entity/character_material.h"
#include "characters/entity/character_physics_layer.h"
#include "characters/entity/character_physics_object.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/entity/character_representation.h"
#include "characters/entity/punchable.h"
#include "characters/entity/set_missing_voices.h"
#include "characters/entity/set_radius.h"
#include "characters/falling/falling_animations.h"
#include "characters/falling/falling_character.h"
#include "characters/falling/falling_character_audio.h"
#include "characters/groups/character_group.h"
#include "characters/groups/character_group_input_state.h"
#include "characters/groups/group_filter.h"
#include "characters/groups/group_item.h"
#include "characters/groups/group_item_from_transform_parent.h"
#include "characters/input/character_input_object.h"
#include "characters/input/character_input_object_state.h"
#include "characters/movement/character_movement_settings.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/character_physics_target_state.h"
#include "characters/movement/character_target_settings.h"
#include "characters/movement/character_visual_target_state.h"
#include "characters/movement/direct_character_control.h"
#include "characters/movement/movement_overrides.h"
#include "characters/spawners/character_replace_idle_spawner.h"
#include "characters/spawners/count_keepers.h"
#include "characters/spawners/point_spawners.h"
#include "characters/spawners/positions_list_spawners.h"
#include "characters/slots/fall_slot_refill_spawner.h"
#include "characters/slots/slot.h"
#include "characters/slots/spawn_character_in_slots_setup.h"
#include "characters/spawning/character_spawn_look.h"
#include "characters/spawning/ragdoll_spawners.h"
#include "characters/spawning/spawn_components.h"
#include "characters/spawning/walk_run_spawn_settings.h"
#include "characters/states/character_pointing_state.h"
#include "characters/states/character_state_fall_from_sky.h"
#include "characters/states/character_state_fall_to_ground.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_manager.h"
#include "characters/states/character_state_pointing.h"
#include "characters/states/character_state_punching.h"
#include "characters/states/character_state_sitting.h"
#include "characters/states/character_state_talking.h"
#include "characters/states/character_state_walk_run.h"
#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"

namespace kestrune {

// An entry names only the system type and passes no stage, so moving a line under another heading
// does not by itself say when the system runs. A new component with a nested Sys needs an entry
// here and another in RegisterCharactersComponents, since neither call makes the other.
void RegisterCharactersSystems(SystemRegistry& registry) {
  // Reactive systems.
  registry.Register(KESTRUNE_SYSTEM(CharacterManager::ReactiveEnableSys));
  // CharacterMovementSettings has two systems, this reactive one and the Sys in the frame block
  // below. Registering one does not bring in the other.
  registry.Register(KESTRUNE_SYSTEM(CharacterMovementSettings::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(CharacterGroupFindChildrenOnEnableSystem));
  registry.Register(KESTRUNE_SYSTEM(FillSlotGroupOnEnableSystem));
  // The enable and disable halves are separate types with separate entries, so dropping one line
  // would leave the other half registered alone.
  registry.Register(KESTRUNE_SYSTEM(CharacterInputObjectManagerReactiveEnableSystem));
  registry.Register(KESTRUNE_SYSTEM(CharacterInputObjectManagerReactiveDisableSystem));
  // Frame.
  registry.Register(KESTRUNE_SYSTEM(CharacterGroupInputState::Sys));
  registry.Register(KESTRUNE_SYSTEM(CharacterMovementSettings::Sys));
  // This system overrides OnUpdate and is handed no instance, while the next one receives a single
  // CharacterStateManager per call.
  registry.Register(KESTRUNE_SYSTEM(CharacterSystem_State_FrameTick));
  registry.Register(KESTRUNE_SYSTEM(CharacterSystem_FinishAnimations_FrameTick));
  // KeepGroupCount, MaxGroupCount and SetSpawnCountWhenGroupIsEmpty each bring a Sys. SpawnCount,
  // which stands beside them in the component list, has none here.
  registry.Register(KESTRUNE_SYSTEM(KeepGroupCount::Sys));
  registry.Register(KESTRUNE_SYSTEM(MaxGroupCount::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetSpawnCountWhenGroupIsEmpty::Sys));
  registry.Register(KESTRUNE_SYSTEM(SpawnInstantiatorReference::Sys));  // also at scene set-up
  registry.Register(KESTRUNE_SYSTEM(RagdollCharacterSpawner::Sys));
  registry.Register(KESTRUNE_SYSTEM(ReplaceLyingByRagdollSpawner::Sys));
  registry.Register(KESTRUNE_SYSTEM(SpawnCharacterAtPosition::Sys));
  registry.Register(KESTRUNE_SYSTEM(SpawnCharactersFromPositionsInRect::Sys));
  registry.Register(KESTRUNE_SYSTEM(SpawnCharacterInRectangle::Sys));
  registry.Register(KESTRUNE_SYSTEM(SpawnCharactersFromPositionsAndSpawnCount::Sys));
  registry.Register(KESTRUNE_SYSTEM(SpawnCharactersFromWrappedPositions::Sys));
  registry.Register(KESTRUNE_SYSTEM(CharacterReplaceIdleSpawner::Sys));
  registry.Register(KESTRUNE_SYSTEM(FallSlotRefillSpawner::Sys));
  registry.Register(KESTRUNE_SYSTEM(GroupItemFromTransformParent::Sys));
  // This system is not nested in a component, so its name does not lead straight to an entry in
  // the component list as the Sys entries do.
  registry.Register(KESTRUNE_SYSTEM(SpawnSlotActivitySystem));
  registry.Register(KESTRUNE_SYSTEM(DirectCharacterControlSystem_Update));
  registry.Register(KESTRUNE_SYSTEM(FallCharacterStateSystem_Update));
  registry.Register(KESTRUNE_SYSTEM(FallingCharacterAudio::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetMissingVoices::Sys));
  // Scene set-up and scene entry.
  registry.Register(KESTRUNE_SYSTEM(SpawnCharactersFromPositions_Setup::Sys));
  // Set-up and scene entry are two component types with a Sys each, not two modes of one
  // component, so both need their line here and in the component list.
  registry.Register(KESTRUNE_SYSTEM(SpawnCharactersFromPositions_EnterScene::Sys));
  // Its update is defined in character_state_manager.cpp with the two frame ticks registered
  // above. Look at all three entries when changing how the state manager is updated.
  registry.Register(KESTRUNE_SYSTEM(CharacterSystem_UpdateState));
  // From here to the CleanupSys entry come the systems declared under characters/bounds.
  registry.Register(KESTRUNE_SYSTEM(CharacterGroupDestroy::Sys));
  registry.Register(KESTRUNE_SYSTEM(CharacterGroupWrap::Sys));
  registry.Register(KESTRUNE_SYSTEM(DestroyAtExternalBounds::Sys));
  // Counts the seconds a target has been out, and the next system destroys children by such a time
  // limit. Without this entry outOfBoundsTime would stay at its initial 0.
  registry.Register(KESTRUNE_SYSTEM(OutOfBoundsTime::Sys));
  registry.Register(KESTRUNE_SYSTEM(DestroyOutOfBoundsAfterTime::Sys));
  // A target can be out and still be left in place by this system, because Wrap moves it only once
  // it is more than half a cell from the container's centre.
  registry.Register(KESTRUNE_SYSTEM(WrapAtExternalBounds::Sys));
  // The system keeps its two target lists as members and refills them for each action, so one
  // instance must not handle two actions at the same time.
  registry.Register(KESTRUNE_SYSTEM(ResetToPositionAtBoundsSystem));
  registry.Register(KESTRUNE_SYSTEM(KeepGroupCountDestroyWrappedExceedingMaxCount::Sys));
  // UpdateSys and CleanupSys belong to the same component and are listed around the wrap, destroy
  // and change-group systems. Put a further end-reached system between the two to keep that
  // grouping.
  registry.Register(KESTRUNE_SYSTEM(DirectionalCharacterGroupEndReached::UpdateSys));
  registry.Register(KESTRUNE_SYSTEM(DirectionalCharacterGroupEndReachedWrap::Sys));
  registry.Register(KESTRUNE_SYSTEM(DirectionalCharacterGroupEndReachedDestroy::Sys));
  registry.Register(KESTRUNE_SYSTEM(DirectionalCharacterGroupEndReachedChangeGroup::Sys));
  registry.Register(KESTRUNE_SYSTEM(DirectionalCharacterGroupEndReached::CleanupSys));
  // Scene set-up.
  registry.Register(KESTRUNE_SYSTEM(SpawnCharacterInSlots_Setup::SetupSys));
  // Physics step.
  registry.Register(KESTRUNE_SYSTEM(CharacterSetPhysicsLayerForGroup::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetRadius::Sys));
  // The sync from the rigidbody opens this run and the sync to it closes the run, with the target
  // force and the body state listed in between. None of the four is nested in a component.
  registry.Register(KESTRUNE_SYSTEM(CharacterPhysicsObjectSyncFromRigidbodySystem));
  registry.Register(KESTRUNE_SYSTEM(CharacterPhysicsTargetForceSystem));
  registry.Register(KESTRUNE_SYSTEM(CharacterPhysicsRigidbodyStateSystem));
  registry.Register(KESTRUNE_SYSTEM(CharacterPhysicsObjectSyncToRigidbodySystem));
}

// Takes no registry argument because the component registry is reached through a namespace, which
// the alias merely shortens. Some component types instantiate Register explicitly in their own
// .cpp file, as WrapAtExternalBounds does, so check whether a new type needs the same before
// adding its line here.
void RegisterCharactersComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  // The bounds actions look for this component on a target to decide whether to move a body or
  // just a transform.
  ComponentRegistry::Register<Character>();
  // CharacterStateResources::Get throws a runtime_error when the scene has no instance of this
  // type, so states that take their animations from it depend on one being present.
  ComponentRegistry::Register<CharacterManager>();
  // On Awake it looks for a Character, an IntentReceiver and a SpriteAnimationPlayer on its own
  // object. The last two are not registered in this function.
  ComponentRegistry::Register<CharacterStateManager>();
  ComponentRegistry::Register<CharacterStateWalkRun>();
  // CharacterPlacementDemo resets each character it makes into this state.
  ComponentRegistry::Register<CharacterStateIdle>();
  ComponentRegistry::Register<CharacterStatePunching>();
  ComponentRegistry::Register<CharacterStateSitting>();
  ComponentRegistry::Register<CharacterStateLie>();
  ComponentRegistry::Register<CharacterStateTalking>();
  ComponentRegistry::Register<CharacterStateFallToGround>();
  ComponentRegistry::Register<CharacterStateFallFromSky>();
  ComponentRegistry::Register<FallingAnimations>();
  ComponentRegistry::Register<FallingCharacter>();
  ComponentRegistry::Register<FallingCharacterAudio>();
  ComponentRegistry::Register<FallingBody>();
  ComponentRegistry::Register<CharacterStatePointing>();
  ComponentRegistry::Register<CharacterPhysicsObject>();
  ComponentRegistry::Register<CharacterInputObject>();
  ComponentRegistry::Register<CharacterInputObjectState>();
  // Wrapping and resetting at bounds shift a character through the utilities that go with this
  // state, so that its body and sprite move by the same offset.
  ComponentRegistry::Register<CharacterPhysicsRigidbodyState>();
  ComponentRegistry::Register<CharacterPhysicsTargetState>();
  ComponentRegistry::Register<CharacterPhysicsTargetForceFromTargetState>();
  ComponentRegistry::Register<CharacterPhysicsLayerComponent>();
  // This component has a Sys in the physics block above, whereas CharacterPhysicsLayerComponent
  // has no system of its own there.
  ComponentRegistry::Register<CharacterSetPhysicsLayerForGroup>();
  ComponentRegistry::Register<CharacterMaterial>();
  ComponentRegistry::Register<GroupItem>();
  ComponentRegistry::Register<CharacterGroup>();
  ComponentRegistry::Register<CharacterGroupInputState>();
  ComponentRegistry::Register<GroupItemFromTransformParent>();
  ComponentRegistry::Register<GroupFilter>();
  ComponentRegistry::Register<SetMissingVoices>();
  ComponentRegistry::Register<CharacterPointingState>();
  ComponentRegistry::Register<SetRadius>();
  ComponentRegistry::Register<Punchable>();
  ComponentRegistry::Register<CharacterWrapper>();
  ComponentRegistry::Register<CharacterRepresentation>();
  ComponentRegistry::Register<CharacterRepresentationTypeComponent>();
  // This manager has no system in the list above; the two movement systems there are nested in
  // CharacterMovementSettings.
  ComponentRegistry::Register<CharacterMovementSettingsManager>();
  ComponentRegistry::Register<CharacterTargetSettings>();
  ComponentRegistry::Register<CharacterVisualTargetState>();
  ComponentRegistry::Register<DirectCharacterControl>();
  ComponentRegistry::Register<CharacterMovementSettings>();
  // Each movement override is a component type of its own, and none has a system in
  // RegisterCharactersSystems. Other code has to look them up for them to have an effect.
  ComponentRegistry::Register<MovementOverride_Steps>();
  ComponentRegistry::Register<MovementOverride_MovementMode>();
  ComponentRegistry::Register<MovementOverride_MaxTargetDistance>();
  ComponentRegistry::Register<MovementOverride_Friction>();
  ComponentRegistry::Register<MovementOverride_MaxSpeedMultiplier>();
  ComponentRegistry::Register<MovementOverride_TargetLerp>();
  ComponentRegistry::Register<MovementOverride_ExtrapolationTime>();
  ComponentRegistry::Register<MovementOverride_LookDirExtrapolation>();
  ComponentRegistry::Register<MovementOverride_UseTargetSpeed>();
  ComponentRegistry::Register<MovementOverride_UseTargetPosition>();
  ComponentRegistry::Register<MovementOverride_AllowSlide>();
  ComponentRegistry::Register<MovementOverride_StepSide>();
  // The spawn settings are also one type per setting with no system of their own here. They stand
  // in two runs, this one and a second that starts at CharacterSpawnSetting_SetInactive, so search
  // both before adding one.
  ComponentRegistry::Register<CharacterSpawnSetting_RandomizeMirrored>();
  ComponentRegistry::Register<CharacterSpawnSetting_Velocity>();
  ComponentRegistry::Register<CharacterSpawnSetting_EnableTalk>();
  ComponentRegistry::Register<CharacterSpawnSetting_RandomizePointingAngle>();
  ComponentRegistry::Register<CharacterSpawnSetting_SetLookDirAngle>();
  ComponentRegistry::Register<CharacterSpawnSetting_SetLookDirAngleRange>();
  ComponentRegistry::Register<CharacterSpawnSetting_RandomizeLookDirAngle>();
  ComponentRegistry::Register<CharacterSpawnSetting_RandomRadius>();
  ComponentRegistry::Register<CharacterSpawnSetting_Voice>();
  ComponentRegistry::Register<CharacterSpawnSetting_State>();
  ComponentRegistry::Register<CharacterSpawnSetting_PointInDirection>();
  // PointAtTarget and PointAtTargetInGroup are distinct types despite the shared prefix, and each
  // needs its own line.
  ComponentRegistry::Register<CharacterSpawnSetting_PointAtTarget>();
  ComponentRegistry::Register<CharacterSpawnSetting_PointAtTargetInGroup>();
  ComponentRegistry::Register<CharacterSpawnSetting_MoveDir>();
  ComponentRegistry::Register<CharacterSpawnSetting_Radius>();
  ComponentRegistry::Register<CharacterSpawnSetting_IsKinematic>();
  ComponentRegistry::Register<CharacterSpawnSetting_MovementSettings>();
  ComponentRegistry::Register<CharacterSpawnSetting_BoundsContainer>();
  ComponentRegistry::Register<CharacterSpawnSetting_Bounds>();
  ComponentRegistry::Register<CharacterSpawnSetting_FallInHoleEnabled>();
  ComponentRegistry::Register<CharacterSpawnSetting_InputColliderActive>();
  ComponentRegistry::Register<CharacterSpawnSetting_InputColliderActiveIfMousePresent>();
  ComponentRegistry::Register<CharacterSpawnSetting_PhysicsLayer>();
  ComponentRegistry::Register<CharacterSpawnSetting_DisablePhysicsCollider>();
  ComponentRegistry::Register<CharacterSpawnSetting_LookAtTargetPoint>();
  ComponentRegistry::Register<CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir>();
  ComponentRegistry::Register<CharacterSpawnSetting_SetPhysicsVelocityToMaxSpeed>();
  ComponentRegistry::Register<CharacterSpawnSetting_InitWithRunStep>();
  ComponentRegistry::Register<SpawnCount>();
  ComponentRegistry::Register<KeepGroupCount>();
  ComponentRegistry::Register<MaxGroupCount>();
  ComponentRegistry::Register<SetSpawnCountWhenGroupIsEmpty>();
  ComponentRegistry::Register<SpawnCharacterAtPosition>();
  ComponentRegistry::Register<SpawnCharacterInRectangle>();
  ComponentRegistry::Register<SpawnCharactersFromPositions_Setup>();
  ComponentRegistry::Register<SpawnCharactersFromPositions_EnterScene>();
  ComponentRegistry::Register<SpawnCharactersFromPositionsAndSpawnCount>();
  ComponentRegistry::Register<SpawnCharactersFromPositionsInRect>();
  ComponentRegistry::Register<SpawnCharactersFromWrappedPositions>();
  ComponentRegistry::Register<CharacterReplaceIdleSpawner>();
  // Slot and SlotGroup have no nested Sys in the system list; the slot systems there are
  // free-standing types.
  ComponentRegistry::Register<Slot>();
  ComponentRegistry::Register<SlotGroup>();
  ComponentRegistry::Register<SpawnCharacterInSlots_Setup>();
  ComponentRegistry::Register<FallSlotRefillSpawner>();
  ComponentRegistry::Register<SpawnGroupTarget>();
  // Unlike SpawnGroupTarget before it and CharacterSpawnSettingsReference after it, this type has
  // a Sys, registered in the frame block.
  ComponentRegistry::Register<SpawnInstantiatorReference>();
  ComponentRegistry::Register<CharacterSpawnSettingsReference>();
  ComponentRegistry::Register<CharacterSpawnSetting_SetInactive>();
  ComponentRegistry::Register<CharacterSpawnSetting_RandomLook>();
  ComponentRegistry::Register<CharacterSpawnSetting_Falling_Mode>();
  ComponentRegistry::Register<CharacterSpawnSetting_SetCreatedAsReference>();
  // The reset options are split into separate components for mode, offset, angle and the move
  // afterwards. Registering this base name does not cover the longer names that follow.
  ComponentRegistry::Register<CharacterSpawnSetting_Reset>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_ModeOutOfScreen>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_ModeWithOffset>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_Offset>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_OffsetRandomized>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_Angle>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_AngleFromPos>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_AngleRandomized>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset>();
  ComponentRegistry::Register<CharacterGroupDestroy>();
  ComponentRegistry::Register<CharacterGroupWrap>();
  // One component with two systems, UpdateSys and CleanupSys. The three types after it have one
  // Sys each.
  ComponentRegistry::Register<DirectionalCharacterGroupEndReached>();
  ComponentRegistry::Register<DirectionalCharacterGroupEndReachedWrap>();
  ComponentRegistry::Register<DirectionalCharacterGroupEndReachedDestroy>();
  ComponentRegistry::Register<DirectionalCharacterGroupEndReachedChangeGroup>();
  ComponentRegistry::Register<DestroyAtExternalBounds>();
  // The seconds sit on the target, while the limit and the target group sit on the action
  // registered next, so the two belong on different objects.
  ComponentRegistry::Register<OutOfBoundsTime>();
  ComponentRegistry::Register<DestroyOutOfBoundsAfterTime>();
  // Keeps its own warnedZeroSize flag, so two wrap actions over the same sizeless target warn once
  // each.
  ComponentRegistry::Register<WrapAtExternalBounds>();
  // Its system is the free-standing ResetToPositionAtBoundsSystem, not a nested Sys.
  ComponentRegistry::Register<ResetToPositionAtBounds>();
  ComponentRegistry::Register<KeepGroupCountDestroyWrappedExceedingMaxCount>();
  ComponentRegistry::Register<RagdollCharacterSpawner>();
  ComponentRegistry::Register<ReplaceLyingByRagdollSpawner>();
  // The ragdoll spawner settings are components without a system here; the two spawners before
  // them have theirs in the frame block.
  ComponentRegistry::Register<RagdollSpawnerSettings_LinearVelocity>();
  ComponentRegistry::Register<RagdollSpawnerSettings_AngularVelocity>();
  ComponentRegistry::Register<RagdollSpawnerSettings_ShadowPlane>();
}

}  // namespace kestrune

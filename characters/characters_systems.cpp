#include "characters/characters_systems.h"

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
#include "characters/groups/character_group.h"
#include "characters/groups/group_filter.h"
#include "characters/groups/group_item.h"
#include "characters/groups/group_item_from_transform_parent.h"
#include "characters/movement/character_movement_settings.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/character_physics_target_state.h"
#include "characters/movement/character_target_settings.h"
#include "characters/movement/character_visual_target_state.h"
#include "characters/movement/direct_character_control.h"
#include "characters/movement/movement_overrides.h"
#include "characters/slots/fall_slot_refill_spawner.h"
#include "characters/slots/slot.h"
#include "characters/slots/spawn_character_in_slots_setup.h"
#include "characters/spawning/character_spawn_look.h"
#include "characters/spawning/spawn_components.h"
#include "characters/spawning/walk_run_spawn_settings.h"
#include "characters/states/character_pointing_state.h"
#include "characters/states/character_state_fall_to_ground.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_manager.h"
#include "characters/states/character_state_punching.h"
#include "characters/states/character_state_sitting.h"
#include "characters/states/character_state_talking.h"
#include "characters/states/character_state_walk_run.h"
#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"

namespace kestrune {

void RegisterCharactersSystems(SystemRegistry& registry) {
  // Reactive systems.
  registry.Register(KESTRUNE_SYSTEM(CharacterManager::ReactiveEnableSys));
  registry.Register(KESTRUNE_SYSTEM(CharacterMovementSettings::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(CharacterGroupFindChildrenOnEnableSystem));
  registry.Register(KESTRUNE_SYSTEM(FillSlotGroupOnEnableSystem));
  // Frame.
  registry.Register(KESTRUNE_SYSTEM(CharacterMovementSettings::Sys));
  registry.Register(KESTRUNE_SYSTEM(CharacterSystem_State_FrameTick));
  registry.Register(KESTRUNE_SYSTEM(CharacterSystem_FinishAnimations_FrameTick));
  registry.Register(KESTRUNE_SYSTEM(SpawnInstantiatorReference::Sys));  // also at scene set-up
  registry.Register(KESTRUNE_SYSTEM(FallSlotRefillSpawner::Sys));
  registry.Register(KESTRUNE_SYSTEM(GroupItemFromTransformParent::Sys));
  registry.Register(KESTRUNE_SYSTEM(SpawnSlotActivitySystem));
  registry.Register(KESTRUNE_SYSTEM(DirectCharacterControlSystem_Update));
  registry.Register(KESTRUNE_SYSTEM(SetMissingVoices::Sys));
  registry.Register(KESTRUNE_SYSTEM(CharacterSystem_UpdateState));
  // Scene set-up.
  registry.Register(KESTRUNE_SYSTEM(SpawnCharacterInSlots_Setup::SetupSys));
  // Physics step.
  registry.Register(KESTRUNE_SYSTEM(CharacterSetPhysicsLayerForGroup::Sys));
  registry.Register(KESTRUNE_SYSTEM(SetRadius::Sys));
  registry.Register(KESTRUNE_SYSTEM(CharacterPhysicsObjectSyncFromRigidbodySystem));
  registry.Register(KESTRUNE_SYSTEM(CharacterPhysicsTargetForceSystem));
  registry.Register(KESTRUNE_SYSTEM(CharacterPhysicsRigidbodyStateSystem));
  registry.Register(KESTRUNE_SYSTEM(CharacterPhysicsObjectSyncToRigidbodySystem));
}

void RegisterCharactersComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<Character>();
  ComponentRegistry::Register<CharacterManager>();
  ComponentRegistry::Register<CharacterStateManager>();
  ComponentRegistry::Register<CharacterStateWalkRun>();
  ComponentRegistry::Register<CharacterStateIdle>();
  ComponentRegistry::Register<CharacterStatePunching>();
  ComponentRegistry::Register<CharacterStateSitting>();
  ComponentRegistry::Register<CharacterStateLie>();
  ComponentRegistry::Register<CharacterStateTalking>();
  ComponentRegistry::Register<CharacterStateFallToGround>();
  ComponentRegistry::Register<CharacterPhysicsObject>();
  ComponentRegistry::Register<CharacterPhysicsRigidbodyState>();
  ComponentRegistry::Register<CharacterPhysicsTargetState>();
  ComponentRegistry::Register<CharacterPhysicsTargetForceFromTargetState>();
  ComponentRegistry::Register<CharacterPhysicsLayerComponent>();
  ComponentRegistry::Register<CharacterSetPhysicsLayerForGroup>();
  ComponentRegistry::Register<CharacterMaterial>();
  ComponentRegistry::Register<GroupItem>();
  ComponentRegistry::Register<CharacterGroup>();
  ComponentRegistry::Register<GroupItemFromTransformParent>();
  ComponentRegistry::Register<GroupFilter>();
  ComponentRegistry::Register<SetMissingVoices>();
  ComponentRegistry::Register<CharacterPointingState>();
  ComponentRegistry::Register<SetRadius>();
  ComponentRegistry::Register<Punchable>();
  ComponentRegistry::Register<CharacterWrapper>();
  ComponentRegistry::Register<CharacterRepresentation>();
  ComponentRegistry::Register<CharacterRepresentationTypeComponent>();
  ComponentRegistry::Register<CharacterMovementSettingsManager>();
  ComponentRegistry::Register<CharacterTargetSettings>();
  ComponentRegistry::Register<CharacterVisualTargetState>();
  ComponentRegistry::Register<DirectCharacterControl>();
  ComponentRegistry::Register<CharacterMovementSettings>();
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
  ComponentRegistry::Register<Slot>();
  ComponentRegistry::Register<SlotGroup>();
  ComponentRegistry::Register<SpawnCharacterInSlots_Setup>();
  ComponentRegistry::Register<FallSlotRefillSpawner>();
  ComponentRegistry::Register<SpawnGroupTarget>();
  ComponentRegistry::Register<SpawnInstantiatorReference>();
  ComponentRegistry::Register<CharacterSpawnSettingsReference>();
  ComponentRegistry::Register<CharacterSpawnSetting_SetInactive>();
  ComponentRegistry::Register<CharacterSpawnSetting_RandomLook>();
  ComponentRegistry::Register<CharacterSpawnSetting_Falling_Mode>();
  ComponentRegistry::Register<CharacterSpawnSetting_SetCreatedAsReference>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_ModeOutOfScreen>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_ModeWithOffset>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_Offset>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_OffsetRandomized>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_Angle>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_AngleFromPos>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_AngleRandomized>();
  ComponentRegistry::Register<CharacterSpawnSetting_Reset_MoveToSpawnPosAfterReset>();
}

}  // namespace kestrune

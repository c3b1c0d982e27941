#include "characters/characters_systems.h"

#include "characters/character_movement_settings.h"
#include "characters/movement_overrides.h"
#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"

namespace kestrune {

void RegisterCharactersSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(CharacterMovementSettings::Sys));
}

void RegisterCharactersComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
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
}

}  // namespace kestrune

/*
 * Enters the scene scripts into two registries: one function adds the single system that updates
 * them, the other the component types of the concrete scripts.
 */
#include "scenes/scripts/scripts_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "scenes/scripts/auto_lie_down_script.h"
#include "scenes/scripts/falling_character_finisher_script.h"
#include "scenes/scripts/hi_hello_script.h"
#include "scenes/scripts/keep_character_control_active_script.h"
#include "scenes/scripts/leave_if_bool_is_true_script.h"
#include "scenes/scripts/stream_migrate_save_angle_script.h"
#include "scenes/scripts/sing_cluster_spread_script.h"
#include "scenes/scripts/updatable_scene_script.h"

namespace kestrune {

void RegisterScriptsSystems(SystemRegistry& registry) { registry.Register(KESTRUNE_SYSTEM(UpdateSceneScriptsSystem)); }

// A new script needs a line here and the explicit instantiation of Register in its own source
// file, as at the end of sing_cluster_spread_script.cpp. The base class is not in the list, since
// its OnUpdate does nothing.
void RegisterScriptsComponents() {
  engine::ComponentRegistry::Register<UpdatableSceneScript_HiHello>();
  engine::ComponentRegistry::Register<UpdatableSceneScript_LeaveIfBoolIsTrue>();
  engine::ComponentRegistry::Register<UpdatableSceneScript_FallingCharacterFinisher>();
  engine::ComponentRegistry::Register<AutoLieDownUpdatableSceneScript>();
  engine::ComponentRegistry::Register<UpdatableSceneScript_KeepCharacterControlActive>();
  engine::ComponentRegistry::Register<UpdatableSceneScript_StreamMigrateSaveAngle>();
  engine::ComponentRegistry::Register<UpdatableSceneScript_SingClusterSpread>();
}

}  // namespace kestrune

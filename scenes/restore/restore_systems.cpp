/*
 * Enters the automatic idle reset and the scene restore resets in the system registry, and the
 * component types of the idle reset in the engine's component registry. The idle reset runs as a
 * chain within one frame: blockers disarm, presses are noted, the check arms or triggers, and the
 * last step asks for the reload. The restore resets share no data with that chain.
 */
#include "scenes/restore/restore_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "scenes/restore/auto_reset.h"
#include "scenes/restore/scene_restore_resets.h"

namespace kestrune {

void RegisterRestoreSystems(SystemRegistry& registry) {
  // Frame (UpdateSystems 366, 367, 368, 432).
  registry.Register(KESTRUNE_SYSTEM(BlockAutoReset::Sys));
  // Its place before the check lets a press count in the frame it is made, rather than one frame
  // later.
  registry.Register(KESTRUNE_SYSTEM(AutoResetBlockWhenInputActiveSystem));
  registry.Register(KESTRUNE_SYSTEM(CheckForAutoResetSys));
  registry.Register(KESTRUNE_SYSTEM(AutoResetLoadScene));
  // User interface (UISystemsGroup 19).
  registry.Register(KESTRUNE_SYSTEM(ChangeUIStateWhenAutoResetting::Sys));
  // BeforeSceneRestoreSystemGroup 1-4, 6, 8, 10-12; AfterSceneRestoreSystemGroup 1.
  registry.Register(KESTRUNE_SYSTEM(BeforeSceneRestore_ResetZoom));
  registry.Register(KESTRUNE_SYSTEM(BeforeSceneRestore_ResetCameraTransformSys));
  registry.Register(KESTRUNE_SYSTEM(BeforeSceneRestore_ResetCameraTiltSys));
  registry.Register(KESTRUNE_SYSTEM(BeforeSceneRestore_ResetCursorSys));
  registry.Register(KESTRUNE_SYSTEM(BeforeSceneRestore_ResetAudioAtmoSelector));
  registry.Register(KESTRUNE_SYSTEM(BeforeSceneRestore_ResetAudioMixerManager));
  // Its OnUpdate is empty, so this entry changes no state.
  registry.Register(KESTRUNE_SYSTEM(BeforeSceneRestore_ResetPhysicsSettings));
  registry.Register(KESTRUNE_SYSTEM(BeforeSceneRestore_ResetFrameTickManager));
  registry.Register(KESTRUNE_SYSTEM(BeforeSceneRestore_ResetPhysicsUpdateFrequency));
  registry.Register(KESTRUNE_SYSTEM(AfterSceneRestore_UpdateLimitFpsSys));
}

void RegisterRestoreComponents() {
  engine::ComponentRegistry::Register<AutoReset>();
  engine::ComponentRegistry::Register<BlockAutoReset>();
  engine::ComponentRegistry::Register<ChangeUIStateWhenAutoResetting>();
}

}  // namespace kestrune

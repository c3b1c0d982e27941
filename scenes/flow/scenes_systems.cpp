/*
 * Connects the scene flow to the framework in two steps: one function registers its systems under
 * their frame-order names, the other its component types, so that scene files can hold them. The
 * systems fall into groups that run at different moments: the frame, the user interface, reactive
 * updates, and the entering and leaving of a scene. They pass data through components rather than
 * calling each other, so their places in the frame order decide whether a reader sees this frame's
 * value or the last one's.
 */
#include "scenes/flow/scenes_systems.h"

#include "engine/core/objects/component_registry.h"
#include "engine/core/objects/reset_hooks.h"
#include "framework/system/system_registry.h"
#include "scenes/flow/enter_scene_nodes.h"
#include "scenes/flow/entry_point_manager.h"
#include "scenes/flow/entry_point_marker.h"
#include "scenes/flow/entry_point_marker_reference.h"
#include "scenes/flow/game_scene_group_systems.h"
#include "scenes/flow/game_scene_group_utils.h"
#include "scenes/flow/game_scene_reference_markers.h"
#include "scenes/flow/game_scene_utils.h"
#include "scenes/flow/leave_scene_nodes.h"
#include "scenes/flow/level_progress.h"
#include "scenes/flow/loading_system.h"
#include "scenes/flow/prewarm_settings.h"
#include "scenes/flow/scene_list.h"
#include "scenes/flow/scene_state_camera_tilt.h"
#include "scenes/flow/scene_state_location.h"
#include "scenes/flow/scene_state_physics_frequency.h"
#include "scenes/flow/startup_state.h"
#include "scenes/flow/unlock_to_image_color.h"
#include "scenes/flow/unlocked_state.h"
#include "scenes/values/loading_state.h"

namespace kestrune {

// The numbers in the group comments are places in the frame order and follow the sequence of the
// lines below them: in the first group RequestNextSceneSystem has place 12, ChangeSceneSystem 13
// and LoadingSystem 431.
void RegisterScenesSystems(SystemRegistry& registry) {
  // Frame (UpdateSystems 12, 13, 22, 23, 24, 359, 431).
  registry.Register(KESTRUNE_SYSTEM(GameSceneGroup::RequestNextSceneSystem));
  registry.Register(KESTRUNE_SYSTEM(GameSceneGroup::ChangeSceneSystem));
  registry.Register(KESTRUNE_SYSTEM(EntryPointMarkerReferenceFindInPreviousSiblings::Sys));
  registry.Register(KESTRUNE_SYSTEM(EntryPointMarkerSetAddressToFollowingSiblingsSystem));
  registry.Register(KESTRUNE_SYSTEM(GameSceneReferenceFromNextSibling::Sys));
  registry.Register(KESTRUNE_SYSTEM(SceneFinishedStateSystem_Update));
  // At place 431 the loader runs long after the scene chain at 12 and 13, which fits the rule that
  // a loaded group's start scene is entered in the next frame.
  registry.Register(KESTRUNE_SYSTEM(LoadingSystem));
  // User interface (UISystemsGroup 31-33).
  registry.Register(KESTRUNE_SYSTEM(UnlockedState::Sys));
  // Place 32, directly after UnlockedState::Sys at 31, which writes the isUnlocked that this
  // system reads. In the opposite order a newly unlocked item would keep its locked colour for one
  // more frame.
  registry.Register(KESTRUNE_SYSTEM(UnlockToImageColor::Sys));
  registry.Register(KESTRUNE_SYSTEM(LoadingProgress::ResetOnEnableSys));
  // Reactive (ReactiveSystems 37).
  registry.Register(KESTRUNE_SYSTEM(GameSceneReferenceFindInParentReactiveSystem));
  // EnterSceneSystems 3-12.
  registry.Register(KESTRUNE_SYSTEM(EnterScene_CreateOneToManyFallScene::EnterSceneSys));
  registry.Register(KESTRUNE_SYSTEM(EnterScene_PlaySound::EnterSceneSys));
  registry.Register(KESTRUNE_SYSTEM(EnterScene_RequestAction::EnterSceneSys));
  registry.Register(KESTRUNE_SYSTEM(EnterScene_SetMixerSnapshot::EnterSceneSys));
  registry.Register(KESTRUNE_SYSTEM(EnterScene_SetAtmo::EnterSceneSys));
  registry.Register(KESTRUNE_SYSTEM(EnterScene_SetMixerSnapshots::EnterSceneSys));
  registry.Register(KESTRUNE_SYSTEM(EnterScene_SetObjectActiveState::EnterSceneSys));
  registry.Register(KESTRUNE_SYSTEM(EnterScene_SetSpawnCount::EnterSceneSys));
  // LevelProgress takes part in both scene groups: places 11 and 12 on entering, after the
  // EnterScene nodes, and place 3 on leaving.
  registry.Register(KESTRUNE_SYSTEM(LevelProgress::UnlockProgressSys));
  registry.Register(KESTRUNE_SYSTEM(LevelProgress::TrackStartSys));
  // LeaveSceneSystems 1-3.
  registry.Register(KESTRUNE_SYSTEM(LeaveScene_DestroyGroupCharacters::Sys));
  registry.Register(KESTRUNE_SYSTEM(LeaveScene_PlaySound::LeaveSceneSys));
  registry.Register(KESTRUNE_SYSTEM(LevelProgress::TrackEndSys));

  // Both flags are static and so outlive any scene; the hook puts them back to false at the
  // SceneFlow reset level. The lambda captures nothing, so it can be kept after this function
  // returns.
  engine::ResetHooks::Add("scenes.SceneFlowDebug", engine::ResetLevel::SceneFlow, [] {
    GameSceneUtils::debug = false;
    GameSceneGroupUtils::debug = false;
  });
}

// A type added here also needs its Register template instantiated in a source file that includes
// component_registration.h, as the scene state handlers do.
void RegisterScenesFlowComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<EntryPointManager>();
  ComponentRegistry::Register<EntryPointMarker>();
  ComponentRegistry::Register<EntryPointMarkerReference>();
  ComponentRegistry::Register<EntryPointMarkerReferenceFindInPreviousSiblings>();
  ComponentRegistry::Register<GameSceneReferenceFindInParent>();
  ComponentRegistry::Register<GameSceneReferenceFromNextSibling>();
  ComponentRegistry::Register<PrewarmSettings>();
  ComponentRegistry::Register<SceneList>();
  // The three scene state handlers have no system above: they are reached through
  // ILoadSceneStateHandler when their scene is restored.
  ComponentRegistry::Register<SceneState_CameraTilt>();
  ComponentRegistry::Register<SceneState_Location>();
  ComponentRegistry::Register<SceneState_PhysicsFrequency>();
  // StartupState describes no fields, so a scene file can place it but not preset it: it begins as
  // NotStarted with no start level.
  ComponentRegistry::Register<StartupState>();
  ComponentRegistry::Register<EnterScene_CreateOneToManyFallScene>();
  ComponentRegistry::Register<EnterScene_PlaySound>();
  ComponentRegistry::Register<EnterScene_RequestAction>();
  ComponentRegistry::Register<EnterScene_SetMixerSnapshot>();
  ComponentRegistry::Register<EnterScene_SetAtmo>();
  ComponentRegistry::Register<EnterScene_SetMixerSnapshots>();
  ComponentRegistry::Register<EnterScene_SetObjectActiveState>();
  ComponentRegistry::Register<EnterScene_SetSpawnCount>();
  ComponentRegistry::Register<LeaveScene_DestroyGroupCharacters>();
  ComponentRegistry::Register<LeaveScene_PlaySound>();
  ComponentRegistry::Register<LevelProgress>();
  ComponentRegistry::Register<ProgressOffset>();
  ComponentRegistry::Register<UnlockedState>();
  ComponentRegistry::Register<UnlockToImageColor>();
}

}  // namespace kestrune

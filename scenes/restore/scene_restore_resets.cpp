/*
 * Puts camera, cursor, sound, tick clock and physics mode back to neutral before a scene is
 * restored, then derives the frame rate limit once the restore is done. Each system touches its
 * own manager type and keeps no state. The one link between them is the physics mode: it is set to
 * the fixed step beforehand, may be changed by the restored scene, and is read afterwards.
 */
#include "scenes/restore/scene_restore_resets.h"

#include "animation_sound/sound/audio_atmo_selector.h"
#include "animation_sound/sound/audio_mixer_manager.h"
#include "framework/cursor/cursor_manager.h"
#include "framework/frame_tick/fps_manager.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/frame_tick/physics_manager.h"
#include "framework/system/system_registration.h"
#include "geometry/components/motion/direction_2d.h"
#include "presentation/camera/camera_zoom.h"
#include "presentation/camera/game_camera_manager.h"
#include "presentation/camera/game_camera_tilt.h"

namespace kestrune {

void BeforeSceneRestore_ResetZoom::OnUpdateInstance(CameraZoom& zoom) { zoom.zoom = 1; }

void BeforeSceneRestore_ResetCameraTransformSys::OnUpdate() {
  // Two passes, because a camera manager without a Rotation2D must still have its position reset
  // by the second one.
  ForEach<GameCameraManager, Rotation2D>(
      [](GameCameraManager&, Rotation2D& rotation) { Rotation2DUtils::ResetRotation(rotation, 0); });
  ForEach<GameCameraManager>([](GameCameraManager& camera) {
    engine::Transform& t = camera.transform();
    // z is read back from the same transform, so the camera keeps its depth: (4, -2, -10) becomes
    // (0, 0, -10).
    t.SetPosition({0, 0, t.position().z});
  });
}

void BeforeSceneRestore_ResetCameraTiltSys::OnUpdate() {
  ForEach<GameCameraTilt>([](GameCameraTilt& tilt) { GameCameraTiltUtils::SetTilt(tilt, CameraTilt::Tilted); });
}

void BeforeSceneRestore_ResetCursorSys::OnUpdateInstance(CursorManager& manager) {
  manager.updateMode = CursorUpdateMode::Auto;
}

void BeforeSceneRestore_ResetAudioAtmoSelector::OnUpdateInstance(AudioAtmoSelector& selector) {
  AudioAtmoSelectorUtils::FadeOutAllSounds(selector);
}

void BeforeSceneRestore_ResetAudioMixerManager::OnUpdateInstance(AudioMixerManager& manager) {
  AudioMixerManagerUtils::ResetSnapshots(manager);
}

void BeforeSceneRestore_ResetFrameTickManager::OnUpdateInstance(FrameTickManager& tick) {
  tick.time = 0;
  tick.localTime = 0;
  tick.tickCount = 0;
  // The reference goes back together with the time; an old reference of 42 beside a time of 0
  // would leave the two out of step.
  tick.tickReferenceTime = 0;
  tick.updateEveryFrame = false;
}

void BeforeSceneRestore_ResetPhysicsUpdateFrequency::OnUpdateInstance(PhysicsManager& physics) {
  physics.physicsUpdateUpdateFrequency = PhysicsUpdateFrequency::FixedUpdate;
}

void AfterSceneRestore_UpdateLimitFpsSys::OnUpdateInstance(FpsManager& fps) {
  const PhysicsManager* physics = FirstInstance<PhysicsManager>::Object();
  // Without a physics manager the limit is switched off. It is assigned both ways, so a limit left
  // by the previous scene is also cleared.
  fps.limitGameFps = physics && physics->physicsUpdateUpdateFrequency == PhysicsUpdateFrequency::FrameTick;
}

// These instantiations stand here because the manager types are complete in this file; the header
// only forward-declares them.
template void SystemRegistry::Register<BeforeSceneRestore_ResetZoom>(std::string_view);
template void SystemRegistry::Register<BeforeSceneRestore_ResetCameraTransformSys>(std::string_view);
template void SystemRegistry::Register<BeforeSceneRestore_ResetCameraTiltSys>(std::string_view);
template void SystemRegistry::Register<BeforeSceneRestore_ResetCursorSys>(std::string_view);
template void SystemRegistry::Register<BeforeSceneRestore_ResetAudioAtmoSelector>(std::string_view);
template void SystemRegistry::Register<BeforeSceneRestore_ResetAudioMixerManager>(std::string_view);
template void SystemRegistry::Register<BeforeSceneRestore_ResetPhysicsSettings>(std::string_view);
template void SystemRegistry::Register<BeforeSceneRestore_ResetFrameTickManager>(std::string_view);
template void SystemRegistry::Register<BeforeSceneRestore_ResetPhysicsUpdateFrequency>(std::string_view);
template void SystemRegistry::Register<AfterSceneRestore_UpdateLimitFpsSys>(std::string_view);

}  // namespace kestrune

#pragma once

#include "framework/system/update_system.h"

namespace kestrune {

class AudioAtmoSelector;
class AudioMixerManager;
class CameraZoom;
class CursorManager;
class FpsManager;
class FrameTickManager;
class PhysicsManager;

// Run before each scene restore (its set-up and every entry), so no setting of the previous
// scene leaks into the next: each puts the enabled instances of one manager back to neutral.
// Input's reset (BeforeSceneRestoreSystemGroup 9) lives with the input manager.

// 1: gameplay zoom 1.
class BeforeSceneRestore_ResetZoom : public SimpleSystem<CameraZoom> {
 public:
  void OnUpdateInstance(CameraZoom& zoom) override;
};

// 2: the game camera's rotation 0 degrees, its x and y 0 (z kept).
class BeforeSceneRestore_ResetCameraTransformSys : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// 3: every camera tilt back to Tilted.
class BeforeSceneRestore_ResetCameraTiltSys : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// 4: the cursor's mode back to Auto.
class BeforeSceneRestore_ResetCursorSys : public SimpleSystem<CursorManager> {
 public:
  void OnUpdateInstance(CursorManager& manager) override;
};

// 6: every atmosphere loop fades to silence, still held by its selector.
class BeforeSceneRestore_ResetAudioAtmoSelector : public SimpleSystem<AudioAtmoSelector> {
 public:
  void OnUpdateInstance(AudioAtmoSelector& selector) override;
};

// 8: a transition to each default mixer snapshot.
class BeforeSceneRestore_ResetAudioMixerManager : public SimpleSystem<AudioMixerManager> {
 public:
  void OnUpdateInstance(AudioMixerManager& manager) override;
};

// 10: threaded 2D physics stepping on where the physics engine has it. Box2D 2.4 steps on the
// calling thread and offers no such option, so there is nothing to switch.
class BeforeSceneRestore_ResetPhysicsSettings : public UpdateSystem {
 public:
  void OnUpdate() override {}
};

// 11: the frame-tick clock restarts at 0, so tick counts are per scene.
class BeforeSceneRestore_ResetFrameTickManager : public SimpleSystem<FrameTickManager> {
 public:
  void OnUpdateInstance(FrameTickManager& tick) override;
};

// 12: physics back to the fixed step.
class BeforeSceneRestore_ResetPhysicsUpdateFrequency : public SimpleSystem<PhysicsManager> {
 public:
  void OnUpdateInstance(PhysicsManager& physics) override;
};

// AfterSceneRestoreSystemGroup 1: the game's frame rate is limited exactly when the first
// physics manager steps on frame ticks (the scene's own physics mode is restored by then).
class AfterSceneRestore_UpdateLimitFpsSys : public SimpleSystem<FpsManager> {
 public:
  void OnUpdateInstance(FpsManager& fps) override;
};

}  // namespace kestrune

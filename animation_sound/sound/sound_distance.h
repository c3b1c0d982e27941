#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On the camera object that carries the CameraViewport: sets the audio root's distances from
// the visible area, so a sound anywhere on screen plays at full volume and fades out over
// soundFadeDist beyond it (world units).
class SoundDistance : public AutoSystemData<SoundDistance> {
  KESTRUNE_COMPONENT(SoundDistance, AutoSystemData<SoundDistance>)

 public:
  static void DescribeFields(engine::FieldSet<SoundDistance>& f);

  float soundMargin = 0;     // added to the full-volume distance
  float soundFadeDist = 20;  // from full volume to silence
};

struct SoundDistanceUtils {
  // c = the distance from listener 0 to the edge of the view (half its larger side, at the
  // listener's depth); the root's minDistance = c + soundMargin, maxDistance = that +
  // soundFadeDist. Only sounds started later use them. Without an audio root or listener 0 it
  // does nothing; without a CameraViewport on the object it throws.
  static void UpdateSoundScaleNow(SoundDistance& soundDistance);
};

// Frame order 388.
class UpdateSoundDistanceSystem : public SimpleSystem<SoundDistance> {
 public:
  void OnUpdateInstance(SoundDistance& soundDistance) override {
    SoundDistanceUtils::UpdateSoundScaleNow(soundDistance);
  }
};

// Before a scene's saved state returns, the scene's own override is undone.
class BeforeSceneRestore_ResetAudioScale : public SimpleSystem<SoundDistance> {
 public:
  void OnUpdateInstance(SoundDistance& soundDistance) override;
};

}  // namespace kestrune

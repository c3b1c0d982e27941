/*
 * Fits the audio root's full-volume and silence distances to what the camera shows. On an update
 * the view size and listener 0's depth give one distance, which is written to the first
 * AudioSystemManager. The reset before a scene restore only puts this component's fields back; the
 * root follows at the next update.
 */
#include "animation_sound/sound/sound_distance.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "animation_sound/sound/audio_system_manager.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "presentation/camera/camera_viewport.h"

namespace kestrune {

void SoundDistance::DescribeFields(engine::FieldSet<SoundDistance>& f) {
  f.Add("soundMargin", &SoundDistance::soundMargin, {-1e6, 1e6})
      .Add("soundFadeDist", &SoundDistance::soundFadeDist, {0, 1e6});
}

void SoundDistanceUtils::UpdateSoundScaleNow(SoundDistance& soundDistance) {
  AudioSystemManager* root = FirstInstance<AudioSystemManager>::Object();
  if (!root) return;
  const CameraViewport* viewport = soundDistance.GetComponent<CameraViewport>();
  if (!viewport)
    throw std::runtime_error(soundDistance.gameObject().name() + ": SoundDistance needs a CameraViewport on its object");
  const engine::GameObject* listener = SoundInstanceUtils::GetListenerTransform(*root, 0);
  if (!listener) return;

  const Rectangle& view = viewport->viewRect.rectangle;
  const float h = std::max(view.width, view.height) * 0.5f;
  const float z = listener->transform().position().z;
  // Only the listener's z counts, and its sign doesn't matter: a 32 by 18 view gives h 16, and
  // with z -12 c is 20, so the default margin and fade give distances of 20 and 40.
  const float c = std::hypot(h, z);
  root->minDistance = c + soundDistance.soundMargin;
  root->maxDistance = c + soundDistance.soundMargin + soundDistance.soundFadeDist;
}

void BeforeSceneRestore_ResetAudioScale::OnUpdateInstance(SoundDistance& soundDistance) {
  // These repeat the initializers in the class; change both together.
  soundDistance.soundMargin = 0;
  soundDistance.soundFadeDist = 20;
}

template void engine::ComponentRegistry::Register<SoundDistance>();
template void SystemRegistry::Register<UpdateSoundDistanceSystem>(std::string_view);
template void SystemRegistry::Register<BeforeSceneRestore_ResetAudioScale>(std::string_view);

}  // namespace kestrune

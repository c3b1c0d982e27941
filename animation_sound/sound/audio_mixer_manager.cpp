/*
 * Starts a timed transition on each mixer listed in the scene data, with one shared duration for
 * the whole list.
 */
#include "animation_sound/sound/audio_mixer_manager.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void AudioMixerManager::DescribeFields(engine::FieldSet<AudioMixerManager>& f) {
  f.Add("resetTransitionTime", &AudioMixerManager::resetTransitionTime, {0, 1e6});
  f.Add("defaultSnapshots", &AudioMixerManager::defaultSnapshots);
}

// Two entries with the same mixer both call TransitionTo on it, the later entry last.
void AudioMixerManagerUtils::ResetSnapshots(AudioMixerManager& manager) {
  for (const MixerSnapshotRef& ref : manager.defaultSnapshots)
    if (ref.mixer && ref.snapshot) ref.mixer->TransitionTo(*ref.snapshot, manager.resetTransitionTime);
}

template void engine::ComponentRegistry::Register<AudioMixerManager>();

}  // namespace kestrune

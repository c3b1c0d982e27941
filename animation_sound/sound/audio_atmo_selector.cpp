/*
 * Keeps a list of held loops on the selector and changes their volume by fades. FadeInSound finds
 * or starts the entry for a definition, FadeOutAllSounds leaves entries in place for a later
 * fade-in, and Cleanup stops the plays and empties the list.
 */
#include "animation_sound/sound/audio_atmo_selector.h"

#include "animation_sound/sound/audio_system_manager.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/objects/component_registration.h"

namespace kestrune {

namespace {
// A missing audio root counts as audio off.
bool AudioEnabled() {
  const AudioSystemManager* root = FirstInstance<AudioSystemManager>::Object();
  return root && root->isAudioEnabled;
}
}  // namespace

void AudioAtmoSelectorUtils::FadeInSound(AudioAtmoSelector& selector, const std::shared_ptr<SoundDefinition>& def) {
  if (!AudioEnabled() || !def) return;
  AudioAtmoSelector::Held* held = nullptr;
  for (auto& entry : selector.instances)
    if (entry.definition == def) held = &entry;
  // An entry whose play has ended is filled again, so the definition keeps its single entry.
  if (!held || !held->instance) {
    SoundInstance* started = SoundInstanceUtils::Play(def, &selector.gameObject(), 0, 1);
    if (!started) return;
    // Added only after the play has started, so a refused play leaves no empty entry behind.
    if (!held) held = &selector.instances.emplace_back(AudioAtmoSelector::Held{def, {}});
    held->instance = started;
  }
  // A held loop that is already stopping ignores the fade.
  SoundInstanceUtils::FadeToNormalized(*held->instance.get(), 1, kFadeTime);
}

void AudioAtmoSelectorUtils::FadeOutAllSounds(AudioAtmoSelector& selector) {
  if (!AudioEnabled()) return;
  for (auto& entry : selector.instances)
    if (SoundInstance* instance = entry.instance.get()) SoundInstanceUtils::FadeToNormalized(*instance, 0, kFadeTime);
}

void AudioAtmoSelectorUtils::Cleanup(AudioAtmoSelector& selector) {
  for (auto& entry : selector.instances)
    if (SoundInstance* instance = entry.instance.get()) SoundInstanceUtils::StopAndDestroy(*instance, -1);
  selector.instances.clear();
}

template void engine::ComponentRegistry::Register<AudioAtmoSelector>();

}  // namespace kestrune

/*
 * Keeps a loop playing on its object: an update that finds no held sound asks for one, at the
 * volume of the AudioVolume beside it if there is one. Later volume changes are left to whoever
 * drives the loop.
 */
#include "animation_sound/game_sound/looping_sound.h"

#include "animation_sound/game_sound/start_at_random_time.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void AudioVolume::DescribeFields(engine::FieldSet<AudioVolume>& f) {
  f.Add("volume", &AudioVolume::volume, engine::NumberRange{0, 1});
}

void LoopingSound::DescribeFields(engine::FieldSet<LoopingSound>& f) { f.Add("sound", &LoopingSound::sound); }

void LoopingSound::Sys::OnUpdateInstance(LoopingSound& sound) {
  // A held loop needs nothing here, so AudioVolume is read only when a start is tried and not
  // followed afterwards.
  if (sound.soundInstance) return;
  // Without an AudioVolume the loop starts silent: its driver sets the volume this frame.
  const AudioVolume* start = sound.GetComponent<AudioVolume>();
  SoundInstance* started =
      SoundInstanceUtils::PlayFollowing(sound.sound.shared(), &sound.gameObject(), start ? start->volume : 0, 1);
  sound.soundInstance = started;
  // Only a newly started loop gets here, so the random start does not disturb one already playing.
  if (started) StartAtRandomTime(*started);
}

template void engine::ComponentRegistry::Register<AudioVolume>();
template void engine::ComponentRegistry::Register<LoopingSound>();
template void SystemRegistry::Register<LoopingSound::Sys>(std::string_view);

}  // namespace kestrune

#pragma once

#include "animation_sound/sound/sound_instance.h"
#include "engine/audio/audio_clip.h"
#include "engine/platform/random.h"

namespace kestrune {

// Moves a just-started loop to a random point of its clip, so that many objects with the same
// loop do not sound in step.
inline void StartAtRandomTime(SoundInstance& instance) {
  engine::AudioSource* source = instance.audioSource.get();
  if (!source || !source->clip) return;
  source->SetTime(engine::Random::Range(0.0f, source->clip->length()));
}

}  // namespace kestrune

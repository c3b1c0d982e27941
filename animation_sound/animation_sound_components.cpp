#include "animation_sound/animation_sound_components.h"

#include "animation_sound/audio_system_manager.h"
#include "animation_sound/flip_book_preview.h"
#include "animation_sound/sound_instance.h"
#include "animation_sound/sound_source.h"
#include "engine/core/component_registry.h"

namespace kestrune {

void RegisterAnimationSoundComponents() {
  engine::ComponentRegistry::Register<FlipBookPreview>();
  engine::ComponentRegistry::Register<engine::AudioSource>();
  engine::ComponentRegistry::Register<engine::AudioListener>();
  engine::ComponentRegistry::Register<AudioSystemManager>();
  engine::ComponentRegistry::Register<SoundInstance>();
  engine::ComponentRegistry::Register<SoundSource>();
  engine::ComponentRegistry::Register<MixerOverride>();
}

}  // namespace kestrune

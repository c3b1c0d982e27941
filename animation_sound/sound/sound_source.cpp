/*
 * Keeps a sound running for each enabled SoundSource. OnEnable and OnDisable maintain a shared
 * list, and LateUpdateAll walks it and restarts whatever has ended. Each source remembers its
 * index in the list, so leaving takes constant time.
 */
#include "animation_sound/sound/sound_source.h"

#include <vector>

#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"

namespace kestrune {

namespace {
std::vector<SoundSource*>& Enabled() {
  // Allocated and never freed, so the list still exists for components disabled during program
  // exit.
  static auto& list = *new std::vector<SoundSource*>;
  return list;
}
}  // namespace

void MixerOverride::DescribeFields(engine::FieldSet<MixerOverride>& f) { f.Add("mixerGroup", &MixerOverride::mixerGroup); }

void SoundSource::DescribeFields(engine::FieldSet<SoundSource>& f) {
  f.Add("soundDefinition", &SoundSource::soundDefinition);
  // Normalized: 0..1 spans the definition's own range.
  f.Add("startVolume", &SoundSource::startVolume, engine::NumberRange{0, 1});
  f.Add("startPitch", &SoundSource::startPitch, engine::NumberRange{0, 1});
}

void SoundSource::OnEnable() {
  place_ = static_cast<int>(Enabled().size());
  Enabled().push_back(this);
}

void SoundSource::OnDisable() {
  auto& list = Enabled();
  if (place_ >= 0) {
    // The last entry fills the gap and learns its new index: disabling A in [A, B, C] gives [C, B]
    // with C at 0. The order of the list is therefore not kept.
    list[static_cast<std::size_t>(place_)] = list.back();
    list[static_cast<std::size_t>(place_)]->place_ = place_;
    list.pop_back();
    place_ = -1;
  }
  if (SoundInstance* held = instance.get()) SoundInstanceUtils::StopAndDestroy(*held, -1);
  instance = {};
}

void SoundSource::LateUpdate() {
  // A refused play leaves this empty, so it is tried again on the next frame.
  if (!instance) {
    SoundInstance* started = SoundInstanceUtils::PlayFollowing(soundDefinition.shared(), &gameObject(), startVolume, startPitch);
    instance = started;
    // Has to follow the play, which writes the definition's own mixer group to the source.
    if (started)
      if (MixerOverride* mixer = GetComponent<MixerOverride>()) started->audioSource->outputAudioMixerGroup = mixer->mixerGroup.get();
  }
}

void SoundSource::LateUpdateAll() {
  auto& list = Enabled();
  // A play may enable nothing here, but a throwing play must not stop the other sources.
  for (std::size_t i = 0; i < list.size(); ++i) {
    SoundSource* source = list[i];
    engine::LogOnThrow([] { return std::string("SoundSource"); }, [source] { source->LateUpdate(); });
  }
}

template void engine::ComponentRegistry::Register<SoundSource>();
template void engine::ComponentRegistry::Register<MixerOverride>();

}  // namespace kestrune

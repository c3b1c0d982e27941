/*
 * Converts between normalized and real volume and pitch for a playing sound, prepares a pooled
 * object for its next play, and sweeps the live instances on update. The sweep ends finished and
 * orphaned sounds, places the rest, and adds them to the live count of their definition's player.
 * SoundPlayerCounterReset has to run before it, or the counts pile up from frame to frame.
 */
#include "animation_sound/sound/sound_instance.h"

#include <algorithm>
#include <cmath>

#include "animation_sound/sound/audio_system_manager.h"
#include "animation_sound/sound/sound_definition_player.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "framework/system/system_registration.h"

namespace kestrune {

namespace {
float ToRange(float value, float min, float max, bool clamp) {
  // In a range of 0.8 to 1.2, 0.25 gives 0.9; 1.5 gives 1.2 when clamped and 1.4 when not.
  const float t = clamp ? std::clamp(value, 0.0f, 1.0f) : value;
  return min + (max - min) * t;
}
float FromRange(float value, float min, float max, bool clamp) {
  // A range of no width, such as the default pitch of 1 to 1, would divide by zero, so it reads as
  // 0 whatever was set.
  if (!(max - min != 0)) return 0;
  const float t = (value - min) / (max - min);
  return clamp ? std::clamp(t, 0.0f, 1.0f) : t;
}
}  // namespace

void SoundInstance::DescribeFields(engine::FieldSet<SoundInstance>& f) {
  f.Add("audioSource", &SoundInstance::audioSource);
  f.Add("keepAliveWhenPaused", &SoundInstance::keepAliveWhenPaused);
  f.Add("destroyWhenOwnerInactiveOrDestroyed", &SoundInstance::destroyWhenOwnerInactiveOrDestroyed);
}

float SoundInstance::normalizedVolume() const {
  if (!definition) return 0;
  return FromRange(audioSource->volume, definition->minVolume, definition->maxVolume, definition->clampVolume);
}

void SoundInstance::SetNormalizedVolume(float value) {
  // std::clamp lets NaN through, so it is stopped here before it could reach the source; the old
  // volume stays.
  if (!definition || !std::isfinite(value)) return;
  audioSource->volume = ToRange(value, definition->minVolume, definition->maxVolume, definition->clampVolume);
}

float SoundInstance::normalizedPitch() const {
  if (!definition) return 0;
  return FromRange(audioSource->pitch, definition->minPitch, definition->maxPitch, definition->clampPitch);
}

void SoundInstance::SetNormalizedPitch(float value) {
  if (!definition || !std::isfinite(value)) return;
  audioSource->pitch = ToRange(value, definition->minPitch, definition->maxPitch, definition->clampPitch);
}

void SoundInstance::StopAndDestroy() { SoundInstanceUtils::StopAndDestroy(*this, -1); }

engine::TweenId SoundInstance::FadeToNormalized(float targetVolume, float time) {
  return SoundInstanceUtils::FadeToNormalized(*this, targetVolume, time);
}

void SoundInstance::InitFromPoolBeforeEnable() {
  keepAliveWhenPaused = false;
  destroyWhenOwnerInactiveOrDestroyed = true;
  isDestroying = false;
  onDestroyed = nullptr;
  // Makes a HeldSoundInstance from the object's last play read as none, now that the object serves
  // another.
  ++playId;
  if (engine::AudioSource* source = audioSource.get()) source->SetTime(0);
}

void SoundInstanceSystem_LateUpdate::OnUpdate() {
  ForEach<SoundInstance>([](SoundInstance& instance) {
    engine::AudioSource* source = instance.audioSource.get();
    const bool ended = (!source || !source->isPlaying()) && !instance.keepAliveWhenPaused;
    engine::GameObject* owner = instance.owner.get();
    // A missing owner counts as inactive, so a sound meant to play without one needs the flag off.
    const bool orphaned = instance.destroyWhenOwnerInactiveOrDestroyed && (!owner || !owner->activeInHierarchy());
    // An instance already being destroyed isn't stopped a second time; it goes on to be placed and
    // counted like the others.
    if ((ended || orphaned) && !instance.isDestroying) return SoundInstanceUtils::StopAndDestroy(instance, -1);
    try {
      SoundInstanceUtils::UpdateTransform(instance);
    } catch (const std::exception& e) {
      // Only this sound can't be placed: it stops, and the others are still cleaned up and placed.
      SoundInstanceUtils::ReportUnplaced(instance, e.what());
      return SoundInstanceUtils::Destroy(instance);
    }
    if (instance.definition)
      if (SoundDefinitionPlayer* player = instance.definition->playerInstance.get()) ++player->currentPlayCount;
  });
}

template void engine::ComponentRegistry::Register<SoundInstance>();
template void SystemRegistry::Register<SoundPlayerCounterReset>(std::string_view);
template void SystemRegistry::Register<SoundInstanceSystem_LateUpdate>(std::string_view);

}  // namespace kestrune

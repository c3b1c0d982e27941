/*
 * Copies a scene's margin and fade distance into the first SoundDistance on every update, so edits
 * to either value take effect without a restart.
 */
#include "animation_sound/sound/override_audio_scale.h"

#include "animation_sound/sound/sound_distance.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void OverrideAudioScale::DescribeFields(engine::FieldSet<OverrideAudioScale>& f) {
  f.Add("margin", &OverrideAudioScale::margin, {-1e6, 1e6}).Add("fadeDist", &OverrideAudioScale::fadeDist, {0, 1e6});
}

void OverrideAudioScale::Sys::OnUpdateInstance(OverrideAudioScale& scale) {
  SoundDistance* soundDistance = FirstInstance<SoundDistance>::Object();
  if (!soundDistance) return;
  // A plain overwrite that keeps no copy of the earlier values; with several overrides enabled,
  // the last one updated wins.
  soundDistance->soundMargin = scale.margin;
  soundDistance->soundFadeDist = scale.fadeDist;
}

template void engine::ComponentRegistry::Register<OverrideAudioScale>();
template void SystemRegistry::Register<OverrideAudioScale::Sys>(std::string_view);

}  // namespace kestrune

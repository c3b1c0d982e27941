#include "framework/platform/set_speaker_mode.h"

#include "engine/core/fields.h"

namespace kestrune {

void SetSpeakerMode::DescribeFields(engine::FieldSet<SetSpeakerMode>& f) {
  f.Add("speakerMode", &SetSpeakerMode::speakerMode);
}

void SetSpeakerMode::Sys::OnUpdateInstance(SetSpeakerMode& s) {
  engine::AudioConfiguration config = engine::Device::GetAudioConfiguration();
  if (config.speakerMode == s.speakerMode) return;
  config.speakerMode = s.speakerMode;
  engine::Device::ResetAudioConfiguration(config);
}

}  // namespace kestrune

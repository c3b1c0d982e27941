/*
 * Compares the device's speaker mode with the authored one on every update, so a mode changed
 * elsewhere is set back.
 */
#include "framework/platform/set_speaker_mode.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void SetSpeakerMode::DescribeFields(engine::FieldSet<SetSpeakerMode>& f) {
  f.Add("speakerMode", &SetSpeakerMode::speakerMode);
}

void SetSpeakerMode::Sys::OnUpdateInstance(SetSpeakerMode& s) {
  engine::AudioConfiguration config = engine::Device::GetAudioConfiguration();
  // Without this return the audio configuration would be reset on each update, even with nothing
  // to change.
  if (config.speakerMode == s.speakerMode) return;
  config.speakerMode = s.speakerMode;
  engine::Device::ResetAudioConfiguration(config);
}

template void engine::ComponentRegistry::Register<SetSpeakerMode>();
template void SystemRegistry::Register<SetSpeakerMode::Sys>(std::string_view);

}  // namespace kestrune

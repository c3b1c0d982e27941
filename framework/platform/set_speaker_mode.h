/*
 * Pairs a component that holds the wanted speaker mode with the nested system that applies it to
 * the audio device.
 */
#pragma once

#include "engine/platform/device.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Keeps the audio configuration at this speaker mode (UpdateSystems 11).
class SetSpeakerMode : public AutoSystemData<SetSpeakerMode> {
  KESTRUNE_COMPONENT(SetSpeakerMode, AutoSystemData<SetSpeakerMode>)

 public:
  // Used when the authored data gives no "speakerMode".
  engine::AudioSpeakerMode speakerMode = engine::AudioSpeakerMode::Stereo;

  static void DescribeFields(engine::FieldSet<SetSpeakerMode>& f);

  struct Sys : SimpleSystem<SetSpeakerMode> {
    void OnUpdateInstance(SetSpeakerMode& s) override;
  };
};

}  // namespace kestrune

#pragma once

#include <vector>

#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// The mixers' default snapshots, returned to before each scene restore.
class AudioMixerManager : public AutoSystemData<AudioMixerManager> {
  KESTRUNE_COMPONENT(AudioMixerManager, AutoSystemData<AudioMixerManager>)

 public:
  float resetTransitionTime = 0.2f;  // seconds
  std::vector<MixerSnapshotRef> defaultSnapshots;

  static void DescribeFields(engine::FieldSet<AudioMixerManager>& f);
};

struct AudioMixerManagerUtils {
  // Starts each default snapshot's transition in list order; a none entry is passed over.
  static void ResetSnapshots(AudioMixerManager& manager);
};

}  // namespace kestrune

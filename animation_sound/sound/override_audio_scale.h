#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A scene's own audible distances: every frame the first SoundDistance takes this margin and
// fade distance (world units).
class OverrideAudioScale : public AutoSystemData<OverrideAudioScale> {
  KESTRUNE_COMPONENT(OverrideAudioScale, AutoSystemData<OverrideAudioScale>)

 public:
  static void DescribeFields(engine::FieldSet<OverrideAudioScale>& f);

  float margin = 0;
  float fadeDist = 10;

  // Frame order 27.
  struct Sys : SimpleSystem<OverrideAudioScale> {
    void OnUpdateInstance(OverrideAudioScale& scale) override;
  };
};

}  // namespace kestrune

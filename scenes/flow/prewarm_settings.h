#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// On a game scene's root object: how long its set-up runs the simulation ahead, so the scene
// opens settled. A time not above 0.0001 s skips that prewarm.
class PrewarmSettings : public AutoSystemData<PrewarmSettings> {
  KESTRUNE_COMPONENT(PrewarmSettings, AutoSystemData<PrewarmSettings>)

 public:
  static void DescribeFields(engine::FieldSet<PrewarmSettings>& f);
  static constexpr float kMinTime = 0.0001f;  // s
  static constexpr double kMaxTime = 600;     // s, the most a file may ask for

  float physicsPrewarmTime = 0;  // s, physics groups only
  float prewarmTime = 0;         // s, the whole frame loop, every frame a tick
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Widens its line by Perlin noise along it: each width gains (noise + 1) × amplitude, between
// amplitude and about twice that. The line's LineStartOffset (0 without one) is the phase, so
// the noise runs on across lines joined end to end.
class LineWidthNoise : public AutoSystemData<LineWidthNoise> {
  KESTRUNE_COMPONENT(LineWidthNoise, AutoSystemData<LineWidthNoise>)

 public:
  static void DescribeFields(engine::FieldSet<LineWidthNoise>& f);
  float amplitude = 1;  // world units
  float scale = 1;      // length along the line per unit of noise; > 0

  // UpdateSystems 177, over lines that carry LineWidth and LineLength.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

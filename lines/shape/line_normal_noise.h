#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Moves the points of its line sideways by Perlin noise along it: each offset gains
// amplitude × (noise - 0.5) × 2, about ±amplitude around 0. The line's LineStartOffset (0
// without one) is part of the phase, as for the width noise.
class LineNormalNoise : public AutoSystemData<LineNormalNoise> {
  KESTRUNE_COMPONENT(LineNormalNoise, AutoSystemData<LineNormalNoise>)

 public:
  static void DescribeFields(engine::FieldSet<LineNormalNoise>& f);
  float offset = 0;     // phase added to the noise coordinate
  float amplitude = 1;  // world units
  float scale = 1;      // length along the line per unit of noise; > 0

  // UpdateSystems 180, over lines that carry LineNormalOffsets and LineLength.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

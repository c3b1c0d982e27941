#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// How one end of a line narrows: within `start` of the end the width factor is endWidth; over
// the following `distance` it rises smoothly to 1. Distances along the line, in world units.
struct LineEndBevel {
  bool active = false;
  float start = 0;
  float distance = 1;
  float endWidth = 0;  // width factor at the end

  // The width factor at distance d from this end; a distance of 0 makes a step at `start`.
  float FactorAt(float d) const;

  template <class Fields>
  static void DescribeFields(Fields& f) {
    f.Add("active", &LineEndBevel::active)
        .Add("start", &LineEndBevel::start, {0, 1e6})
        .Add("distance", &LineEndBevel::distance, {0, 1e6})
        .Add("endWidth", &LineEndBevel::endWidth, {0, 100});
  }
};

// Narrows the widths at the two ends of its line, each by its own bevel; where the two bevels
// overlap the narrower wins. May start disabled: the line end set-up node enables it.
class GenerateLineMeshBevel : public AutoSystemData<GenerateLineMeshBevel> {
  KESTRUNE_COMPONENT(GenerateLineMeshBevel, AutoSystemData<GenerateLineMeshBevel>)

 public:
  static void DescribeFields(engine::FieldSet<GenerateLineMeshBevel>& f);
  LineEndBevel bevelEnd;
  LineEndBevel bevelStart;

  // UpdateSystems 185, over lines that carry LineWidth and LineLength.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

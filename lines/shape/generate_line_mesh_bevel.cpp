/*
 * Narrows the widths of a line towards its ends. Sys takes each point's distance from the start
 * and from the end, gets a factor from the bevel of each active end and applies the smaller one.
 * It multiplies the width list in place, so the widths must be written anew before each run or the
 * narrowing would compound.
 */
#include "lines/shape/generate_line_mesh_bevel.h"

#include <algorithm>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_lists.h"
#include "lines/shape/smooth_step.h"

namespace kestrune {

// With endWidth 0.2, a SmoothStep value of 0.5 gives 0.2 + 0.8 * 0.5 = 0.6.
float LineEndBevel::FactorAt(float d) const {
  return endWidth + (1.0f - endWidth) * SmoothStep(start, start + distance, d);
}

void GenerateLineMeshBevel::DescribeFields(engine::FieldSet<GenerateLineMeshBevel>& f) {
  f.Add("bevelEnd", &GenerateLineMeshBevel::bevelEnd).Add("bevelStart", &GenerateLineMeshBevel::bevelStart);
}

void GenerateLineMeshBevel::Sys::OnUpdate() {
  ForEach<GenerateLineMeshBevel, LineWidth, LineLength>(
      [](GenerateLineMeshBevel& bevel, LineWidth& line, LineLength& length) {
        if (!bevel.bevelStart.active && !bevel.bevelEnd.active) return;
        float* w = line.widths.data();
        const float* l = length.lengthsAlongLine.data();
        const float total = length.length;
        const LineEndBevel atStart = bevel.bevelStart;
        const LineEndBevel atEnd = bevel.bevelEnd;
        // Both lists hold one element per point; should they differ, only the points both have.
        const int n = static_cast<int>(std::min(line.widths.size(), length.lengthsAlongLine.size()));
        engine::RunParallelFor(n, 32, [=](int i) {
          // An inactive end counts as 1, so the other end's factor decides as long as it is not
          // above 1.
          const float fromStart = atStart.active ? atStart.FactorAt(l[i]) : 1.0f;
          const float fromEnd = atEnd.active ? atEnd.FactorAt(total - l[i]) : 1.0f;
          w[i] *= std::min(fromStart, fromEnd);
        });
      });
}

template void engine::ComponentRegistry::Register<GenerateLineMeshBevel>();
template void SystemRegistry::Register<GenerateLineMeshBevel::Sys>(std::string_view);

}  // namespace kestrune

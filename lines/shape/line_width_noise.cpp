/*
 * Adds Perlin noise to widths at UpdateSystems 177, after the clamp and the smoothing, so neither
 * evens it out. Position along the line plus the start phase picks the sample, so the pattern
 * depends on length and not on time.
 */
#include "lines/shape/line_width_noise.h"

#include <algorithm>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "geometry/math/perlin_utils.h"
#include "lines/base/line_lists.h"
#include "lines/shape/line_start_phase.h"

namespace kestrune {

void LineWidthNoise::DescribeFields(engine::FieldSet<LineWidthNoise>& f) {
  f.Add("amplitude", &LineWidthNoise::amplitude, {0, 1e4}).Add("scale", &LineWidthNoise::scale, {1e-3, 1e6});
}

void LineWidthNoise::Sys::OnUpdate() {
  ForEach<LineWidthNoise, LineWidth, LineLength>([](LineWidthNoise& noise, LineWidth& line, LineLength& length) {
    float* w = line.widths.data();
    const float* l = length.lengthsAlongLine.data();
    const float scale = noise.scale;
    // The offset is a length, so it is divided by scale like l[i]. At scale 2, a line of length 3
    // with offset 0 ends on sample 1.5, and the line continuing it starts at phase 1.5.
    const float phase = LineStartPhase(noise) / scale;
    const float amplitude = noise.amplitude;
    // Both lists hold one element per point; should they differ, only the points both have.
    const int n = static_cast<int>(std::min(line.widths.size(), length.lengthsAlongLine.size()));
    engine::RunParallelFor(n, 64, [=](int i) { w[i] += (PerlinUtils::Noise(l[i] / scale + phase, 0) + 1) * amplitude; });
  });
}

template void engine::ComponentRegistry::Register<LineWidthNoise>();
template void SystemRegistry::Register<LineWidthNoise::Sys>(std::string_view);

}  // namespace kestrune

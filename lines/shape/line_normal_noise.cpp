/*
 * Adds Perlin noise to the sideways offsets of a line's points. The noise is sampled by length
 * along the line, not by point index, so uneven spacing does not distort it, and adding keeps what
 * the list already holds.
 */
#include "lines/shape/line_normal_noise.h"

#include <algorithm>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "geometry/math/perlin_utils.h"
#include "lines/base/line_lists.h"
#include "lines/shape/line_start_phase.h"

namespace kestrune {

void LineNormalNoise::DescribeFields(engine::FieldSet<LineNormalNoise>& f) {
  f.Add("offset", &LineNormalNoise::offset, {-1e6, 1e6})
      .Add("amplitude", &LineNormalNoise::amplitude, {-1e4, 1e4})
      .Add("scale", &LineNormalNoise::scale, {1e-3, 1e6});
}

void LineNormalNoise::Sys::OnUpdate() {
  ForEach<LineNormalNoise, LineNormalOffsets, LineLength>(
      [](LineNormalNoise& noise, LineNormalOffsets& line, LineLength& length) {
        float* o = line.normalOffsets.data();
        const float* l = length.lengthsAlongLine.data();
        const float scale = noise.scale;
        // The start phase is a length and is divided by scale, while offset is already in noise
        // units. With scale 4, start 8 and offset 0.5 the phase is 2.5, and a point at length 2
        // samples at 3.
        const float phase = LineStartPhase(noise) / scale + noise.offset;
        const float amplitude = noise.amplitude;
        // Both lists hold one element per point; should they differ, only the points both have.
        const int n = static_cast<int>(std::min(line.normalOffsets.size(), length.lengthsAlongLine.size()));
        engine::RunParallelFor(n, 64, [=](int i) {
          o[i] += amplitude * (PerlinUtils::Noise(l[i] / scale + phase, 0) - 0.5f) * 2.0f;
        });
      });
}

template void engine::ComponentRegistry::Register<LineNormalNoise>();
template void SystemRegistry::Register<LineNormalNoise::Sys>(std::string_view);

}  // namespace kestrune

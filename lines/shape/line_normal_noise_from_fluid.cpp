/*
 * Shakes the points of a line sideways where its fluid's pressure is below a threshold. Sys
 * collects the lists, fluid and graph node from each component's object, works out a phase that
 * moves with time, and AddOffsets applies the noise in parallel. An unusable line is skipped and
 * the throw waits until after the loop, so the other lines still get their offsets.
 */
#include "lines/shape/line_normal_noise_from_fluid.h"

#include <algorithm>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "geometry/math/math_utils.h"
#include "geometry/math/perlin_utils.h"
#include "lines/base/line_lists.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/graph/graph_node.h"
#include "lines/shape/line_scene_faults.h"

namespace kestrune {

void LineNormalNoiseFromFluid::DescribeFields(engine::FieldSet<LineNormalNoiseFromFluid>& f) {
  f.Add("pressureThreshold", &LineNormalNoiseFromFluid::pressureThreshold, {-1e9, 1e9})
      .Add("amplitude", &LineNormalNoiseFromFluid::amplitude, {-1e4, 1e4})
      .Add("scale", &LineNormalNoiseFromFluid::scale, {1e-3, 1e6})
      .Add("speed", &LineNormalNoiseFromFluid::speed, {-1e4, 1e4});
}

void LineNormalNoiseFromFluid::AddOffsets(std::span<float> offsets, std::span<const float> lengths,
                                          const LineEndCells& cells, float phase) const {
  float* o = offsets.data();
  const float* l = lengths.data();
  const float threshold = pressureThreshold;
  const float amp = amplitude;
  const float s = scale;
  // Both lists hold one element per point; should they differ, only the points both have.
  const int n = static_cast<int>(std::min(offsets.size(), lengths.size()));
  engine::RunParallelFor(cells.PointsWithCells(n), 32, [=](int i) {
    const float pressure = cells.At(i).x;
    // Negated so that a pressure that is not a number is skipped as well.
    if (!(pressure < threshold)) return;
    // The strength is 0 at the threshold and 1 at pressure 0: with a threshold of 10, pressure 5
    // gives 0.5. It is not clamped, so pressure -5 gives 1.5.
    const float k = MathUtils::InverseLerpUnclamped(threshold, 0, pressure);
    o[i] += k * (PerlinUtils::Noise(l[i] / s + phase, 0) - 0.5f) * 2.0f * amp;
  });
}

void LineNormalNoiseFromFluid::Sys::OnUpdate() {
  LineSceneFaults faults;
  const float time = engine::Clock::time();
  ForEach<LineNormalNoiseFromFluid>([&](LineNormalNoiseFromFluid& noise) {
    // Each lookup depends on the one before, so the search stops at the first component an object
    // lacks.
    const LineLength* length = faults.Find<LineLength>(noise);
    const Fluid1D* fluid = length ? faults.Find<Fluid1D>(noise) : nullptr;
    const GraphNode* node = fluid ? faults.Find<GraphNode>(noise) : nullptr;
    const LineStartOffset* start = node ? faults.Find<LineStartOffset>(noise) : nullptr;
    LineNormalOffsets* offsets = start ? faults.Find<LineNormalOffsets>(noise) : nullptr;
    if (!offsets) return;
    // Checked before the divisions by scale below and in AddOffsets; the negated test also catches
    // a scale that is not a number.
    if (!(noise.scale > 0)) return faults.Note(noise.gameObject(), "has a scale that is not above 0");
    // Offset 8, scale 4, time 3 and speed 0.5 give 2 + 1.5 = 3.5.
    const float phase = start->offset / noise.scale + time * noise.speed;
    noise.AddOffsets(offsets->normalOffsets, length->lengthsAlongLine, LineEndCellsOf(*fluid, *node), phase);
  });
  faults.ThrowIfAny("LineNormalNoiseFromFluid");
}

template void engine::ComponentRegistry::Register<LineNormalNoiseFromFluid>();
template void SystemRegistry::Register<LineNormalNoiseFromFluid::Sys>(std::string_view);

}  // namespace kestrune

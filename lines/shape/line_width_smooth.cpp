/*
 * Smooths widths by repeated three-point means at UpdateSystems 175. OnUpdate first collects one
 * job per line, then runs them in parallel; Smooth swaps two buffers between passes, so each pass
 * reads only finished values.
 */
#include "lines/shape/line_width_smooth.h"

#include <algorithm>
#include <utility>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_lists.h"

namespace kestrune {

void LineWidthSmooth::DescribeFields(engine::FieldSet<LineWidthSmooth>& f) {
  // Each pass costs a walk over the line: the cap keeps a typo from stalling the frame.
  f.Add("iterationCount", &LineWidthSmooth::iterationCount, {-2147483648.0, 100});
}

void LineWidthSmooth::Smooth(std::vector<float>& widths, std::vector<float>& scratch, int passes) {
  const std::size_t n = widths.size();
  // Without an interior point there is nothing to average, and for an empty list n - 1 would wrap
  // around.
  if (passes <= 0 || n < 3) return;
  scratch.resize(n);
  float* src = widths.data();
  float* dst = scratch.data();
  for (int pass = 0; pass < passes; ++pass) {
    dst[0] = src[0];
    dst[n - 1] = src[n - 1];
    // One pass turns 0, 3, 0, 3 into 0, 1, 2, 3.
    for (std::size_t k = 1; k + 1 < n; ++k) dst[k] = (src[k - 1] + src[k] + src[k + 1]) / 3.0f;
    std::swap(src, dst);
  }
  // After an odd number of passes the result stands in scratch.
  if (src != widths.data()) std::copy(src, src + n, widths.data());
}

void LineWidthSmoothSystem_Update::OnUpdate() {
  jobs_.clear();
  ForEach<LineWidthSmooth, LineWidth>([this](LineWidthSmooth& smooth, LineWidth& line) {
    // The pointers refer to lists owned by the components, so they are used within this call and
    // dropped by the clear at the next.
    if (smooth.iterationCount > 0) jobs_.push_back({&line.widths, &smooth.scratch, smooth.iterationCount});
  });
  const Job* jobs = jobs_.data();
  engine::RunParallelFor(static_cast<int>(jobs_.size()), 1, [jobs](int i) {
    LineWidthSmooth::Smooth(*jobs[i].widths, *jobs[i].scratch, jobs[i].passes);
  });
}

template void engine::ComponentRegistry::Register<LineWidthSmooth>();
template void SystemRegistry::Register<LineWidthSmoothSystem_Update>(std::string_view);

}  // namespace kestrune

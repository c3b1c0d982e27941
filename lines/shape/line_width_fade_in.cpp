/*
 * Scales widths by a smoothstep of the distance along the line at UpdateSystems 186. As it
 * multiplies in place, it relies on the widths being rebuilt each frame; otherwise the fade would
 * compound and thin the start further every frame.
 */
#include "lines/shape/line_width_fade_in.h"

#include <algorithm>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_lists.h"
#include "lines/shape/smooth_step.h"

namespace kestrune {

void LineWidthFadeIn::DescribeFields(engine::FieldSet<LineWidthFadeIn>& f) {
  f.Add("range", &LineWidthFadeIn::range, {-1e6, 1e6});
}

void LineWidthFadeIn::Sys::OnUpdate() {
  ForEach<LineWidthFadeIn, LineWidth, LineLength>([](LineWidthFadeIn& fade, LineWidth& line, LineLength& length) {
    float* w = line.widths.data();
    const float* l = length.lengthsAlongLine.data();
    const FloatRange range = fade.range;
    // Both lists hold one element per point; should they differ, only the points both have.
    const int n = static_cast<int>(std::min(line.widths.size(), length.lengthsAlongLine.size()));
    // With range 2 to 6, a point at length 3 has t = 0.25 and keeps 0.0625 × 2.5, about 0.156 of
    // its width.
    engine::RunParallelFor(n, 32, [=](int i) { w[i] *= SmoothStep(range.min, range.max, l[i]); });
  });
}

template void engine::ComponentRegistry::Register<LineWidthFadeIn>();
template void SystemRegistry::Register<LineWidthFadeIn::Sys>(std::string_view);

}  // namespace kestrune

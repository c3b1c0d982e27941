/*
 * Clamps widths in place at UpdateSystems 174, after the fluid widths of 172 and before the
 * smoothing of 175. The noise at 177 and the fade at 186 come later, so final widths can still
 * leave the range.
 */
#include "lines/shape/line_width_min_width.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_lists.h"

namespace kestrune {

void LineWidthMinWidth::DescribeFields(engine::FieldSet<LineWidthMinWidth>& f) {
  f.Add("minWidth", &LineWidthMinWidth::minWidth, {0, 1e4}).Add("maxWidth", &LineWidthMinWidth::maxWidth, {0, 1e4});
}

void LineWidthMinWidthSystem_Update::OnUpdate() {
  ForEach<LineWidthMinWidth, LineWidth>([](LineWidthMinWidth& limits, LineWidth& line) {
    float* w = line.widths.data();
    const float lo = limits.minWidth;
    const float hi = limits.maxWidth;
    engine::RunParallelFor(static_cast<int>(line.widths.size()), 64, [=](int i) {
      // Written as comparisons so that NaN fails the first and takes the minimum.
      float v = w[i] > lo ? w[i] : lo;
      // With limits 0.1 and 5, a width of 7 becomes 5; with minWidth 3 and maxWidth 2, any width
      // ends as 2.
      w[i] = v < hi ? v : hi;
    });
  });
}

template void engine::ComponentRegistry::Register<LineWidthMinWidth>();
template void SystemRegistry::Register<LineWidthMinWidthSystem_Update>(std::string_view);

}  // namespace kestrune

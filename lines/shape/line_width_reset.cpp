/*
 * Zeroes the widths of marked lines at UpdateSystems 171, because the fluid widths at 172 add to
 * whatever the list holds. Lines without LineWidth are gathered in faults and thrown after the
 * loop.
 */
#include "lines/shape/line_width_reset.h"

#include "engine/core/objects/component_registration.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_lists.h"
#include "lines/shape/line_scene_faults.h"

namespace kestrune {

void LineResetWidthSystem_Update::OnUpdate() {
  LineSceneFaults faults;
  ForEach<LineWidthReset>([&](LineWidthReset& reset) {
    LineWidth* line = faults.Find<LineWidth>(reset);
    // Ends this line's turn only; Find has already noted the fault.
    if (!line) return;
    float* w = line->widths.data();
    engine::RunParallelFor(static_cast<int>(line->widths.size()), 64, [w](int i) { w[i] = 0; });
  });
  faults.ThrowIfAny("LineWidthReset");
}

template void engine::ComponentRegistry::Register<LineWidthReset>();
template void SystemRegistry::Register<LineResetWidthSystem_Update>(std::string_view);

}  // namespace kestrune

/*
 * Adds to each line's widths a base that runs from start to end plus a share for fluid pressure.
 * OnUpdate looks up the parts a line needs and passes them to AddWidths, which only adds; the
 * widths must have been zeroed earlier in the frame or they keep growing.
 */
#include "lines/shape/line_width_from_fluid.h"

#include <glm/common.hpp>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/jobs.h"
#include "framework/system/system_registration.h"
#include "lines/base/line_lists.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/graph/graph_node.h"
#include "lines/shape/line_scene_faults.h"

namespace kestrune {

void LineWidthFromFluid::LineFluidWidthSettings::DescribeFields(engine::FieldSet<LineFluidWidthSettings>& f) {
  f.Add("widthStartToEnd", &LineFluidWidthSettings::widthStartToEnd, {0, 1e4})
      .Add("defaultPressure", &LineFluidWidthSettings::defaultPressure, {-1e9, 1e9})
      .Add("overPressurePerWidthUnit", &LineFluidWidthSettings::overPressurePerWidthUnit, {-1e9, 1e9});
}

void LineWidthFromFluid::DescribeFields(engine::FieldSet<LineWidthFromFluid>& f) {
  f.Add("settings", &LineWidthFromFluid::settings);
}

void LineWidthFromFluid::AddWidths(const LineFluidWidthSettings& settings, std::span<float> widths,
                                   const LineEndCells& cells) {
  const int n = static_cast<int>(widths.size());
  float* w = widths.data();
  const float lo = settings.widthStartToEnd.min;
  const float hi = settings.widthStartToEnd.max;
  const float defaultPressure = settings.defaultPressure;
  const float perUnit = settings.overPressurePerWidthUnit;
  engine::RunParallelFor(cells.PointsWithCells(n), 32, [=](int i) {
    // With n = 5 and widths 1 to 2, the points get 1, 1.2, 1.4, 1.6 and 1.8.
    const float base = glm::mix(lo, hi, static_cast<float>(i) / static_cast<float>(n));
    // The share is signed: at a default of 100 and 25 per unit, pressure 150 adds 2 and pressure
    // 75 takes 1 off the base. A perUnit of 0 switches it off and avoids a division by zero.
    const float extra = perUnit != 0 ? (cells.At(i).x - defaultPressure) / perUnit : 0.0f;
    const float add = base + extra;
    // Written as comparisons so that a pressure that is not a number adds nothing.
    w[i] += add > 0 ? (add < kMaxAddedWidth ? add : kMaxAddedWidth) : 0.0f;
  });
}

void LineWidthFromFluidSystem::OnUpdate() {
  LineSceneFaults faults;
  ForEach<LineWidthFromFluid>([&](LineWidthFromFluid& shape) {
    LineWidth* line = faults.Find<LineWidth>(shape);
    // Each lookup runs only if the one before succeeded, so a line lacking several parts is noted
    // once and the count stays a count of lines.
    const Fluid1D* fluid = line ? faults.Find<Fluid1D>(shape) : nullptr;
    const GraphNode* node = fluid ? faults.Find<GraphNode>(shape) : nullptr;
    if (node) LineWidthFromFluid::AddWidths(shape.settings, line->widths, LineEndCellsOf(*fluid, *node));
  });
  faults.ThrowIfAny("LineWidthFromFluid");
}

template void engine::ComponentRegistry::Register<LineWidthFromFluid>();
template void SystemRegistry::Register<LineWidthFromFluidSystem>(std::string_view);

}  // namespace kestrune

#pragma once

#include <span>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"
#include "lines/shape/line_end_cells.h"

namespace kestrune {

// Widens its line with the pressure of the line's fluid; the end point takes its width from
// the start of the next open line, so joined channels meet at the same width.
class LineWidthFromFluid : public AutoSystemData<LineWidthFromFluid> {
  KESTRUNE_COMPONENT(LineWidthFromFluid, AutoSystemData<LineWidthFromFluid>)

 public:
  struct LineFluidWidthSettings {
    FloatRange widthStartToEnd;            // base width at the start (min) and the end (max), world units
    float defaultPressure = 0;             // the pressure at which the base width is drawn
    float overPressurePerWidthUnit = 0;    // pressure above the default that adds one unit; 0: none
    static void DescribeFields(engine::FieldSet<LineFluidWidthSettings>& f);
  };

  static void DescribeFields(engine::FieldSet<LineWidthFromFluid>& f);
  LineFluidWidthSettings settings;

  // The most one point gains in a frame: a runaway pressure or a tiny overPressurePerWidthUnit
  // must not hand the mesh a width of 1e30.
  static constexpr float kMaxAddedWidth = 1e4f;

  // widths[i] += max(0, base + extra) for the points that have a cell: base runs from min
  // towards max as i / n (the end point stops at (n - 1) / n), extra is the cell's pressure above
  // the default over overPressurePerWidthUnit. Parallel over batches of 32 points.
  static void AddWidths(const LineFluidWidthSettings& settings, std::span<float> widths, const LineEndCells& cells);
};

// UpdateSystems 172: every enabled LineWidthFromFluid whose line has LineWidth, Fluid1D and
// GraphNode; a line without one of them is skipped and reported after the others are done.
struct LineWidthFromFluidSystem : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune

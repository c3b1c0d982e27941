/*
 * Hands the authored width range to the LineWidthFromFluid on the same object at UpdateSystems
 * 170, ahead of the fluid widths at 172 that read it.
 */
#include "lines/shape/line_settings_width.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"
#include "lines/shape/line_scene_faults.h"
#include "lines/shape/line_width_from_fluid.h"

namespace kestrune {

void LineSettings_Width::DescribeFields(engine::FieldSet<LineSettings_Width>& f) {
  f.Add("startToEndWidth", &LineSettings_Width::startToEndWidth, {0, 1e4});
}

void LineSettings_Width::Sys::OnUpdate() {
  LineSceneFaults faults;
  ForEach<LineSettings_Width>([&](LineSettings_Width& width) {
    // Overwrites the target's own widthStartToEnd on each run, so a width set there directly does
    // not last beside this component.
    if (LineWidthFromFluid* shape = faults.Find<LineWidthFromFluid>(width))
      shape->settings.widthStartToEnd = width.startToEndWidth;
  });
  faults.ThrowIfAny("LineSettings_Width");
}

template void engine::ComponentRegistry::Register<LineSettings_Width>();
template void SystemRegistry::Register<LineSettings_Width::Sys>(std::string_view);

}  // namespace kestrune

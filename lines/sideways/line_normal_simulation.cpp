#include "lines/sideways/line_normal_simulation.h"

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"

namespace kestrune {

void LineNormalSimulation::DescribeFields(engine::FieldSet<LineNormalSimulation>& f) {
  f.Add("settingsAsset", &LineNormalSimulation::settingsAsset);
}

template void engine::ComponentRegistry::Register<LineNormalSimulation>();

}  // namespace kestrune

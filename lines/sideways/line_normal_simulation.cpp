#include "lines/sideways/line_normal_simulation.h"

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"
#include "engine/core/required_fields.h"

namespace kestrune {

void LineNormalSimulation::DescribeFields(engine::FieldSet<LineNormalSimulation>& f) {
  engine::RequiredFields::Require(kTypeName, "settingsAsset");  // the sway has nothing to run on without
  f.Add("settingsAsset", &LineNormalSimulation::settingsAsset);
}

template void engine::ComponentRegistry::Register<LineNormalSimulation>();

}  // namespace kestrune

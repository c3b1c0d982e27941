/*
 * Describes the required settings asset of a network root's sideways pass to the file loader, and
 * instantiates the registration that line_sideways_systems.cpp calls for the component.
 */
#include "lines/sideways/line_normal_simulation.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/files/required_fields.h"

namespace kestrune {

void LineNormalSimulation::DescribeFields(engine::FieldSet<LineNormalSimulation>& f) {
  engine::RequiredFields::Require(kTypeName, "settingsAsset");  // the sway has nothing to run on without
  f.Add("settingsAsset", &LineNormalSimulation::settingsAsset);
}

template void engine::ComponentRegistry::Register<LineNormalSimulation>();

}  // namespace kestrune

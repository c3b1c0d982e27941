#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "lines/sideways/normal_physics_line_simulation_settings.h"

namespace kestrune {

// On the root of a line network, beside LineSimulation: the settings of its sideways pass.
class LineNormalSimulation : public AutoSystemData<LineNormalSimulation> {
  KESTRUNE_COMPONENT(LineNormalSimulation, AutoSystemData<LineNormalSimulation>)

 public:
  static void DescribeFields(engine::FieldSet<LineNormalSimulation>& f);
  engine::AssetRef<NormalPhysicsLineSimulationSettingsAsset> settingsAsset;  // required
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Set-up node: the Position2DList on its object is filled once by the 2D position generators on
// the same object, then its Position1DList by the 1D generator; both append to what the list
// holds.
class Setup_GeneratePositions : public AutoSystemData<Setup_GeneratePositions> {
  KESTRUNE_COMPONENT(Setup_GeneratePositions, AutoSystemData<Setup_GeneratePositions>)

 public:
  static void DescribeFields(engine::FieldSet<Setup_GeneratePositions>&) {}

  // SetupSceneSystems 11.
  struct SetupSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

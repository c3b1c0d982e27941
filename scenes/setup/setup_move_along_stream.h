#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Set-up node: moves every member of the group on groupObject along the group object's
// Direction2D by normalizedOffset stream lengths (the length of its FloatRangeComponent). With
// the default -1 the characters start one stream length upstream; without a range nothing moves.
class Setup_MoveAlongStream : public AutoSystemData<Setup_MoveAlongStream> {
  KESTRUNE_COMPONENT(Setup_MoveAlongStream, AutoSystemData<Setup_MoveAlongStream>)

 public:
  static void DescribeFields(engine::FieldSet<Setup_MoveAlongStream>& f);
  engine::Handle<engine::GameObject> groupObject;  // CharacterGroup, Direction2D, FloatRangeComponent
  float normalizedOffset = -1;

  // SetupSceneSystems 15.
  struct SetupSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

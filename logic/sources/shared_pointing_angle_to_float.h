#pragma once

#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Source: the angle (degrees, atan2 of y and x) of the direction the characters of a group all
// point along, into the sibling FloatValue. While the group is empty, its first member points
// at no direction, or its members do not share one, the value stays as it was.
class SharedPointingAngleToFloat : public AutoSystemData<SharedPointingAngleToFloat> {
  KESTRUNE_COMPONENT(SharedPointingAngleToFloat, AutoSystemData<SharedPointingAngleToFloat>)

 public:
  static void DescribeFields(engine::FieldSet<SharedPointingAngleToFloat>& f);
  engine::Handle<engine::GameObject> groupObject;  // carries the CharacterGroup

  struct Sys : UpdateSystem {  // paired with FloatValue
    void OnUpdate() override;
  };
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Makes the object's GroupItem name its transform parent every frame, whatever the group
// lists say. The object needs a GroupItem and a transform parent.
class GroupItemFromTransformParent : public AutoSystemData<GroupItemFromTransformParent> {
  KESTRUNE_COMPONENT(GroupItemFromTransformParent, AutoSystemData<GroupItemFromTransformParent>)

 public:
  static void DescribeFields(engine::FieldSet<GroupItemFromTransformParent>&) {}

  struct Sys : SimpleSystem<GroupItemFromTransformParent> {
    void OnUpdateInstance(GroupItemFromTransformParent& marker) override;
  };
};

}  // namespace kestrune

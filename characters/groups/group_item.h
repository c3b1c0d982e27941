#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/pool_handlers.h"

namespace kestrune {

// The object of the CharacterGroup an object belongs to (none when it belongs to none); written
// only by the group operations, and cleared when the object returns to a pool.
class GroupItem : public AutoSystemData<GroupItem>, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(GroupItem, AutoSystemData<GroupItem>)

 public:
  static void DescribeFields(engine::FieldSet<GroupItem>&) {}
  engine::Handle<engine::GameObject> groupObject;
  void ResetForPooling() override { groupObject = nullptr; }
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// Limits the input scheme on the same object to targets of one group; the schemes apply it.
class GroupFilter : public AutoSystemData<GroupFilter> {
  KESTRUNE_COMPONENT(GroupFilter, AutoSystemData<GroupFilter>)

 public:
  static void DescribeFields(engine::FieldSet<GroupFilter>& f) { f.Add("groupObject", &GroupFilter::groupObject); }
  engine::Handle<engine::GameObject> groupObject;  // carries a CharacterGroup
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Takes the first member of a group to where the pointer is pressed. A move intent on that
// character wins until it is finished.
class DirectCharacterControl : public AutoSystemData<DirectCharacterControl> {
  KESTRUNE_COMPONENT(DirectCharacterControl, AutoSystemData<DirectCharacterControl>)

 public:
  static void DescribeFields(engine::FieldSet<DirectCharacterControl>& f);
  bool requireClickOnEmpty = false;  // only a press over no object moves the target
  engine::Handle<engine::GameObject> targetGroupObject;  // carries a CharacterGroup
};

class DirectCharacterControlSystem_Update : public SimpleSystem<DirectCharacterControl> {
 public:
  void OnUpdateInstance(DirectCharacterControl& control) override;
};

}  // namespace kestrune

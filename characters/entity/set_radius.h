#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Gives every member of a group a radius, at every physics step (members that join later take
// it at the next one).
class SetRadius : public AutoSystemData<SetRadius> {
  KESTRUNE_COMPONENT(SetRadius, AutoSystemData<SetRadius>)

 public:
  static void DescribeFields(engine::FieldSet<SetRadius>& f);
  engine::Handle<engine::GameObject> targetGroupObject;  // carries a CharacterGroup
  float radius = 0;

  struct Sys : SimpleSystem<SetRadius> {
    void OnUpdateInstance(SetRadius& setRadius) override;
  };
};

}  // namespace kestrune

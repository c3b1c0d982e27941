/*
 * Links an integer held on one object to the group count kept on another. The component only
 * stores which object to read, and its nested system is handed one instance at a time.
 */
#pragma once

#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Consumer: the own KeepGroupCount's targetCount := the IntValue of sourceObject.
class IntValueToKeepGroupCount : public AutoSystemData<IntValueToKeepGroupCount> {
  KESTRUNE_COMPONENT(IntValueToKeepGroupCount, AutoSystemData<IntValueToKeepGroupCount>)

 public:
  static void DescribeFields(engine::FieldSet<IntValueToKeepGroupCount>& f);
  engine::Handle<engine::GameObject> sourceObject;

  struct Sys : SimpleSystem<IntValueToKeepGroupCount> {
    void OnUpdateInstance(IntValueToKeepGroupCount& consumer) override;
  };
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Destroys the surplus of a kept group among this frame's results of the bounds actions on the
// same object: a group over its target loses the characters that just wrapped instead of
// seeing them re-enter.
class KeepGroupCountDestroyWrappedExceedingMaxCount
    : public AutoSystemData<KeepGroupCountDestroyWrappedExceedingMaxCount> {
  KESTRUNE_COMPONENT(KeepGroupCountDestroyWrappedExceedingMaxCount,
                     AutoSystemData<KeepGroupCountDestroyWrappedExceedingMaxCount>)

 public:
  static void DescribeFields(engine::FieldSet<KeepGroupCountDestroyWrappedExceedingMaxCount>& f);
  engine::Handle<engine::GameObject> keepGroupCountObject;  // carries a KeepGroupCount

  struct Sys : SimpleSystem<KeepGroupCountDestroyWrappedExceedingMaxCount> {
    void OnUpdateInstance(KeepGroupCountDestroyWrappedExceedingMaxCount& action) override;
  };
};

}  // namespace kestrune

#pragma once

#include "engine/core/field_set.h"
#include "engine/core/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// What the surplus destruction needs of a count keeper: how many characters its group should
// hold, and the group object whose children count.
struct KeptGroupCount {
  int targetCount = 0;
  engine::GameObject* groupObject = nullptr;
};

// Reads the count keeper on an object into out; false when the object carries none. The count
// keepers fill it in when they register, so this action does not depend on their type.
using KeptGroupCountReader = bool (*)(const engine::GameObject& object, KeptGroupCount& out);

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
  // Without a reader the count keepers are not built in; said once per component.
  bool loggedNoReader = false;

  // Set once at registration by the library that holds the count keepers; null until then.
  static KeptGroupCountReader keepGroupCountReader;

  struct Sys : SimpleSystem<KeepGroupCountDestroyWrappedExceedingMaxCount> {
    void OnUpdateInstance(KeepGroupCountDestroyWrappedExceedingMaxCount& action) override;
  };
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Own value := the product of the two objects' values, in floats (truncated into an IntValue).
class MultiplyValue : public AutoSystemData<MultiplyValue> {
  KESTRUNE_COMPONENT(MultiplyValue, AutoSystemData<MultiplyValue>)

 public:
  static void DescribeFields(engine::FieldSet<MultiplyValue>& f);
  engine::Handle<engine::GameObject> valueObject1;
  engine::Handle<engine::GameObject> valueObject2;

  // UpdateSystems 102.
  struct Sys : SimpleSystem<MultiplyValue> {
    void OnUpdateInstance(MultiplyValue& node) override;
  };
};

}  // namespace kestrune

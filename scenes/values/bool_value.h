#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// One bool on a scene object: the carrier of gameplay conditions.
class BoolValue : public AutoSystemData<BoolValue> {
  KESTRUNE_COMPONENT(BoolValue, AutoSystemData<BoolValue>)

 public:
  static void DescribeFields(engine::FieldSet<BoolValue>& f);
  bool isTrue = false;
};

// Tells the bool consumers on this object to read the BoolValue of another object instead.
class BoolValueReference : public AutoSystemData<BoolValueReference> {
  KESTRUNE_COMPONENT(BoolValueReference, AutoSystemData<BoolValueReference>)

 public:
  static void DescribeFields(engine::FieldSet<BoolValueReference>& f);
  engine::Handle<engine::GameObject> boolValueObject;
};

struct BoolValueReferenceUtils {
  // The boolValueObject of the object's BoolValueReference (one step, no chain), else the object.
  static engine::GameObject* GetBoolValueReferenceObject(engine::GameObject& object);
};

}  // namespace kestrune

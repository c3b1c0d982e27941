#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// Put on a collider's object to name the object that owns it, so that a trigger counts the
// owner rather than the part (a character's hand counts as the character).
class TriggerColliderOwnerReference : public AutoSystemData<TriggerColliderOwnerReference> {
  KESTRUNE_COMPONENT(TriggerColliderOwnerReference, AutoSystemData<TriggerColliderOwnerReference>)

 public:
  static void DescribeFields(engine::FieldSet<TriggerColliderOwnerReference>& f);
  engine::Handle<engine::GameObject> ownerObject;
};

}  // namespace kestrune

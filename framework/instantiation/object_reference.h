#pragma once

#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// Forwards references to its object on to targetObject.
class ObjectReference : public AutoSystemData<ObjectReference> {
  KESTRUNE_COMPONENT(ObjectReference, AutoSystemData<ObjectReference>)

 public:
  engine::Handle<engine::GameObject> targetObject;

  static void DescribeFields(engine::FieldSet<ObjectReference>& f);
};

struct ObjectReferenceUtils {
  // Scene data is meant to hold chains that end; a longer chain is taken for a loop.
  static constexpr int kMaxHops = 64;
  // Follows ObjectReferences to the first object without one. Null when the chain reaches
  // none or a destroyed object, or (with an error logged) loops.
  static engine::GameObject* GetObjectOrReference(engine::GameObject* object);
};

}  // namespace kestrune

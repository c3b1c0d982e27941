#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A plain list of engine bodies that forces and holes read and write by index. The group
// sources beside it rebuild the list completely every time they run.
class Rigidbody2DGroup : public AutoSystemData<Rigidbody2DGroup> {
  KESTRUNE_COMPONENT(Rigidbody2DGroup, AutoSystemData<Rigidbody2DGroup>)

 public:
  static void DescribeFields(engine::FieldSet<Rigidbody2DGroup>&) {}
  std::vector<engine::Handle<engine::Rigidbody2D>> bodies;
};

// The group holds the one body of the object that targetObject leads to (through object
// references); empty when that is none.
class Rigidbody2DGroupFromCharacterReference : public AutoSystemData<Rigidbody2DGroupFromCharacterReference> {
  KESTRUNE_COMPONENT(Rigidbody2DGroupFromCharacterReference, AutoSystemData<Rigidbody2DGroupFromCharacterReference>)

 public:
  static void DescribeFields(engine::FieldSet<Rigidbody2DGroupFromCharacterReference>& f);
  engine::Handle<engine::GameObject> targetObject;

  // Throws, naming the target, when the target carries no body (the group stays empty).
  struct Sys : SimpleSystem<Rigidbody2DGroupFromCharacterReference> {
    void OnUpdateInstance(Rigidbody2DGroupFromCharacterReference& source) override;
  };
};

// The group holds every body on the object and its active descendants, depth first.
class Rigidbody2DGroupFromChildren : public AutoSystemData<Rigidbody2DGroupFromChildren> {
  KESTRUNE_COMPONENT(Rigidbody2DGroupFromChildren, AutoSystemData<Rigidbody2DGroupFromChildren>)

 public:
  static void DescribeFields(engine::FieldSet<Rigidbody2DGroupFromChildren>&) {}

  struct Sys : SimpleSystem<Rigidbody2DGroupFromChildren> {
    void OnUpdateInstance(Rigidbody2DGroupFromChildren& source) override;
    std::vector<engine::Rigidbody2D*> found;  // scratch, reused
  };
};

// The Rigidbody2DGroup beside a group source, or an error naming the source and its object.
Rigidbody2DGroup& RequireRigidbody2DGroup(const engine::Component& source, const char* sourceName);

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The freeze flags of an engine body.
struct RigidbodyConstraints2D {
  static void DescribeFields(engine::FieldSet<RigidbodyConstraints2D>& f);
  bool freezePositionX = false;
  bool freezePositionY = false;
  bool freezeRotation = false;
};

// Every tick, the body of every member of targetGroupObject's character group gets these
// freeze flags.
class SetConstraints : public AutoSystemData<SetConstraints> {
  KESTRUNE_COMPONENT(SetConstraints, AutoSystemData<SetConstraints>)

 public:
  static void DescribeFields(engine::FieldSet<SetConstraints>& f);

  engine::Handle<engine::GameObject> targetGroupObject;
  RigidbodyConstraints2D constraints;

  // Every member needs a body: the members that have one get the flags, then an error names
  // the first member without one.
  struct Sys : SimpleSystem<SetConstraints> {
    void OnUpdateInstance(SetConstraints& set) override;
  };
};

// Every tick, every member of targetGroupObject's character group is (or stops being) under
// outside kinematic control.
class SetKinematic : public AutoSystemData<SetKinematic> {
  KESTRUNE_COMPONENT(SetKinematic, AutoSystemData<SetKinematic>)

 public:
  static void DescribeFields(engine::FieldSet<SetKinematic>& f);

  engine::Handle<engine::GameObject> targetGroupObject;
  bool kinematic = false;

  struct Sys : SimpleSystem<SetKinematic> {
    void OnUpdateInstance(SetKinematic& set) override;
  };
};

}  // namespace kestrune

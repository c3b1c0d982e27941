#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On a character group's object: the object's Rigidbody2DGroup holds the bodies of the members
// that have one, in member order. Members without a body are skipped, so body index and
// member index differ once one has none.
class Rigidbody2DGroupFromCharacterGroup : public AutoSystemData<Rigidbody2DGroupFromCharacterGroup> {
  KESTRUNE_COMPONENT(Rigidbody2DGroupFromCharacterGroup, AutoSystemData<Rigidbody2DGroupFromCharacterGroup>)

 public:
  static void DescribeFields(engine::FieldSet<Rigidbody2DGroupFromCharacterGroup>&) {}

  struct Sys : SimpleSystem<Rigidbody2DGroupFromCharacterGroup> {
    void OnUpdateInstance(Rigidbody2DGroupFromCharacterGroup& source) override;
  };
};

}  // namespace kestrune

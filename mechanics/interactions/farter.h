#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// A character's farting toy: a tap raises `requested` for one frame, and the effect object it
// starts (particles and a sound that follow the character) is kept in `instance`.
class Farter : public AutoSystemData<Farter> {
  KESTRUNE_COMPONENT(Farter, AutoSystemData<Farter>)

 public:
  static void DescribeFields(engine::FieldSet<Farter>& f);
  bool requested = false;
  engine::Handle<engine::GameObject> instance;  // the running effect, or none
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Beside a ForceBuffer: the group forces reach only the singers of the buffer's group, so a
// silent kid is not pushed about with the singers.
class ForceBufferResetForceOfNotSinging : public AutoSystemData<ForceBufferResetForceOfNotSinging> {
  KESTRUNE_COMPONENT(ForceBufferResetForceOfNotSinging, AutoSystemData<ForceBufferResetForceOfNotSinging>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferResetForceOfNotSinging>&) {}

  // After every force source, before the modifiers and the integration: the buffered force of
  // every member (or body) whose singer is not singing becomes zero. The buffer is indexed like
  // the group's members, so the singer is looked up per member.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Condition source: element i of the ForceBufferConditionData beside it is 1 while member i of
// the target's CharacterGroup stands idle, else 0.
class ForceBufferConditionIsIdle : public AutoSystemData<ForceBufferConditionIsIdle> {
  KESTRUNE_COMPONENT(ForceBufferConditionIsIdle, AutoSystemData<ForceBufferConditionIsIdle>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferConditionIsIdle>&) {}

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

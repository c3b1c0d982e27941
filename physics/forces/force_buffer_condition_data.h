#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// One int per element of the ForceBuffer beside it, for the current tick only: condition
// sources write 1 or 0, condition-driven force sources read it.
class ForceBufferConditionData : public AutoSystemData<ForceBufferConditionData> {
  KESTRUNE_COMPONENT(ForceBufferConditionData, AutoSystemData<ForceBufferConditionData>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferConditionData>&) {}
  std::vector<int> conditionData;  // keeps its storage between ticks
};

// Zero-filled, as long as the buffer beside it.
struct ForceBufferConditionData_InitSystem : UpdateSystem {
  void OnUpdate() override;
};

struct ForceBufferConditionData_CleanupSystem : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune

#pragma once

#include <cstdint>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Caps the sibling IntValue at maxCount.
class IntValueLimiter : public AutoSystemData<IntValueLimiter> {
  KESTRUNE_COMPONENT(IntValueLimiter, AutoSystemData<IntValueLimiter>)

 public:
  static void DescribeFields(engine::FieldSet<IntValueLimiter>& f);
  std::int32_t maxCount = 1;

  // UpdateSystems 108.
  struct Sys : SimpleSystem<IntValueLimiter> {
    void OnUpdateInstance(IntValueLimiter& node) override;
  };
};

// Feeds the sibling IntValueLimiter's maxCount from the IntValue of sourceObject.
class IntValueToIntValueMax : public AutoSystemData<IntValueToIntValueMax> {
  KESTRUNE_COMPONENT(IntValueToIntValueMax, AutoSystemData<IntValueToIntValueMax>)

 public:
  static void DescribeFields(engine::FieldSet<IntValueToIntValueMax>& f);
  engine::Handle<engine::GameObject> sourceObject;

  // UpdateSystems 106.
  struct Sys : SimpleSystem<IntValueToIntValueMax> {
    void OnUpdateInstance(IntValueToIntValueMax& node) override;
  };
};

// Own IntValue := how much the source's IntValue changed since the previous frame (the whole
// source value in the first frame); the difference saturates at the int limits.
class IntValueDifference : public AutoSystemData<IntValueDifference> {
  KESTRUNE_COMPONENT(IntValueDifference, AutoSystemData<IntValueDifference>)

 public:
  static void DescribeFields(engine::FieldSet<IntValueDifference>& f);
  engine::Handle<engine::GameObject> sourceObject;
  std::int32_t lastSourceIntValue = 0;  // runtime

  // UpdateSystems 109.
  struct Sys : SimpleSystem<IntValueDifference> {
    void OnUpdateInstance(IntValueDifference& node) override;
  };
};

}  // namespace kestrune

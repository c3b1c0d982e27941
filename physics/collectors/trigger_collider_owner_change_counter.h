#pragma once

#include <cstdint>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Running counts of the owners that came into and left the trigger, from the
// TriggerColliderOwnerChangeCollector on the same object. They only grow while the component
// lives; the IntValue on the object reads addedCount.
class TriggerColliderOwnerChangeCounter : public AutoSystemData<TriggerColliderOwnerChangeCounter> {
  KESTRUNE_COMPONENT(TriggerColliderOwnerChangeCounter, AutoSystemData<TriggerColliderOwnerChangeCounter>)

 public:
  static void DescribeFields(engine::FieldSet<TriggerColliderOwnerChangeCounter>& f);
  std::int32_t addedCount = 0;
  std::int32_t removedCount = 0;

  // Adds this tick's changes to the counts (saturating) and writes addedCount to the IntValue.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Writes TriggerColliderOwnerChangeCounter.addedCount to the IntValue on the same object.
class TriggerColliderOwnerChangeCounterToIntValue : public AutoSystemData<TriggerColliderOwnerChangeCounterToIntValue> {
  KESTRUNE_COMPONENT(TriggerColliderOwnerChangeCounterToIntValue,
                     AutoSystemData<TriggerColliderOwnerChangeCounterToIntValue>)

 public:
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

// The steps of the frame's bool pipeline around the conditions: every BoolValue starts true,
// defaults replace it, and after the conditions inverters, latches and delays refine it.

namespace kestrune {

// Sets every enabled BoolValue true, so the conditions of an object can only lower it.
class GameplayConditionResetSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// The BoolValue of its object starts each frame from isTrue instead of true.
class DefaultBoolValue : public AutoSystemData<DefaultBoolValue> {
  KESTRUNE_COMPONENT(DefaultBoolValue, AutoSystemData<DefaultBoolValue>)

 public:
  static void DescribeFields(engine::FieldSet<DefaultBoolValue>& f);
  bool isTrue = false;
};

class GameplayConditionDefaultValueSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// Negates the BoolValue of its object: the AND of that object's conditions.
class BoolValueInverter : public AutoSystemData<BoolValueInverter> {
  KESTRUNE_COMPONENT(BoolValueInverter, AutoSystemData<BoolValueInverter>)

 public:
  static void DescribeFields(engine::FieldSet<BoolValueInverter>&) {}
};

class BoolValueInverterSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// Keeps the BoolValue of its object true for good from the frame in which it first saw true.
class BoolValueLatch : public AutoSystemData<BoolValueLatch> {
  KESTRUNE_COMPONENT(BoolValueLatch, AutoSystemData<BoolValueLatch>)

 public:
  static void DescribeFields(engine::FieldSet<BoolValueLatch>&) {}
  bool lastWasTrue = false;  // runtime

  // Runs twice a frame: before the condition groups and after them.
  struct Sys : SimpleSystem<BoolValueLatch> {
    void OnUpdateInstance(BoolValueLatch& latch) override;
  };
};

// Its own BoolValue is true once sourceObject's BoolValue has been true for more than delay
// seconds without a break; it overwrites what the conditions on its own object produced.
class BoolValueDelayed : public AutoSystemData<BoolValueDelayed> {
  KESTRUNE_COMPONENT(BoolValueDelayed, AutoSystemData<BoolValueDelayed>)

 public:
  static void DescribeFields(engine::FieldSet<BoolValueDelayed>& f);
  engine::Handle<engine::GameObject> sourceObject;
  float delay = 1;       // s, not negative
  float activeTime = 0;  // runtime: s the source has held true

  struct Sys : SimpleSystem<BoolValueDelayed> {
    void OnUpdateInstance(BoolValueDelayed& node) override;
  };
};

}  // namespace kestrune

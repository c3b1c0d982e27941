#pragma once

#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Consumer: the sibling FloatRangeComponent's min := FloatValue of minFloatObject - padding and
// its max := FloatValue of maxFloatObject + padding, each only while its object is set. Runs
// every frame and once when a scene is set up.
class FloatValuesToRange : public AutoSystemData<FloatValuesToRange> {
  KESTRUNE_COMPONENT(FloatValuesToRange, AutoSystemData<FloatValuesToRange>)

 public:
  static void DescribeFields(engine::FieldSet<FloatValuesToRange>& f);
  float padding = 0;
  engine::Handle<engine::GameObject> minFloatObject, maxFloatObject;

  struct Sys : UpdateSystem {  // paired with FloatRangeComponent
    void OnUpdate() override;
  };
};

// Source: the sibling IntValue := round(|max - min|) of the FloatRangeComponent on rangeObject,
// halves to even. Runs every frame and at scene set-up, after FloatValuesToRange.
class RangeToIntValue : public AutoSystemData<RangeToIntValue> {
  KESTRUNE_COMPONENT(RangeToIntValue, AutoSystemData<RangeToIntValue>)

 public:
  static void DescribeFields(engine::FieldSet<RangeToIntValue>& f);
  engine::Handle<engine::GameObject> rangeObject;

  struct Sys : UpdateSystem {  // paired with IntValue
    void OnUpdate() override;
  };
};

}  // namespace kestrune

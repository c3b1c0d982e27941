#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Source: how many kids of a group sing, scaled, into the IntValue beside it.
class SingCountToInt : public AutoSystemData<SingCountToInt> {
  KESTRUNE_COMPONENT(SingCountToInt, AutoSystemData<SingCountToInt>)

 public:
  static void DescribeFields(engine::FieldSet<SingCountToInt>& f);
  engine::Handle<engine::GameObject> groupObject;  // its direct children are counted
  bool onlyCountOnScreen = false;                  // only children whose BoundsState is not out
  float multiply = 1;

  // IntValue := round(multiply x singing children), halves to even.
  struct Sys : SimpleSystem<SingCountToInt> {
    void OnUpdateInstance(SingCountToInt& source) override;
  };
};

}  // namespace kestrune

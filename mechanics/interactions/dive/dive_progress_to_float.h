#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Source: the own FloatValue := the progress (0..1) of the DiveProgress on progressObject.
class DiveProgressToFloat : public AutoSystemData<DiveProgressToFloat> {
  KESTRUNE_COMPONENT(DiveProgressToFloat, AutoSystemData<DiveProgressToFloat>)

 public:
  static void DescribeFields(engine::FieldSet<DiveProgressToFloat>& f);
  engine::Handle<engine::GameObject> progressObject;

  struct Sys : SimpleSystem<DiveProgressToFloat> {
    void OnUpdateInstance(DiveProgressToFloat& source) override;
  };
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Bounds action: every out target is destroyed at the end of the frame; a character
// representation takes its wrapper with it. The result recorded is the target itself.
class DestroyAtExternalBounds : public AutoSystemData<DestroyAtExternalBounds> {
  KESTRUNE_COMPONENT(DestroyAtExternalBounds, AutoSystemData<DestroyAtExternalBounds>)

 public:
  static void DescribeFields(engine::FieldSet<DestroyAtExternalBounds>&) {}

  struct Sys : SimpleSystem<DestroyAtExternalBounds> {
    void OnUpdateInstance(DestroyAtExternalBounds& action) override;
  };
};

}  // namespace kestrune

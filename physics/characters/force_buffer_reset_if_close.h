#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// For a character-group target: the force of an element nearer than minDist to the world
// origin is dropped. Other targets are left alone.
class ForceBufferResetIfClose : public AutoSystemData<ForceBufferResetIfClose> {
  KESTRUNE_COMPONENT(ForceBufferResetIfClose, AutoSystemData<ForceBufferResetIfClose>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferResetIfClose>& f);
  float minDist = 0;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

#pragma once

#include "engine/core/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Fills the pool of the object's PoolInstantiatorComponent once per component lifetime:
// poolSizeEditor instances in the development mode, poolSize otherwise. Both sizes are authored
// per object.
class FillPool : public AutoSystemData<FillPool> {
  KESTRUNE_COMPONENT(FillPool, AutoSystemData<FillPool>)

 public:
  static void DescribeFields(engine::FieldSet<FillPool>& f);

  int poolSize = 0;
  int poolSizeEditor = 0;
  bool wasFilled = false;

  struct Sys;
};

struct FillPool::Sys : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Fills the pool of the object's PoolInstantiatorComponent once per component lifetime:
// poolSizeEditor instances in the development mode, poolSize otherwise. Both sizes are authored
// per object, from 0 to kMaxPoolSize: a file with more is refused, and a size set above it in
// code fails (logged once) and fills nothing.
class FillPool : public AutoSystemData<FillPool> {
  KESTRUNE_COMPONENT(FillPool, AutoSystemData<FillPool>)

 public:
  static void DescribeFields(engine::FieldSet<FillPool>& f);

  // Far above any pool the game uses (a few hundred characters), low enough that a slip of the
  // pen can't exhaust memory.
  static constexpr int kMaxPoolSize = 10000;

  int poolSize = 0;
  int poolSizeEditor = 0;
  bool wasFilled = false;

  struct Sys;
};

struct FillPool::Sys : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune

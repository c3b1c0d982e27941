#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On a level list item, beside its EntryPointAddressComponent: whether the stored progress has
// reached the item's level. The item's buttons act only while it is unlocked.
class UnlockedState : public AutoSystemData<UnlockedState> {
  KESTRUNE_COMPONENT(UnlockedState, AutoSystemData<UnlockedState>)

 public:
  static void DescribeFields(engine::FieldSet<UnlockedState>& f);

  bool isUnlocked = false;

  // UISystemsGroup 31: isUnlocked = progress >= the item's level number, every frame.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class EntryPointAddressComponent;

// Beside the ScrollRect, an EnableDisableCheck and a UIScrollMoveToTarget: when the list is
// enabled (the menu opens) it aims at the running level's item, or without a running level at
// the item of the stored progress, and jumps there.
class UIScrollTargetFromActiveScene : public AutoSystemData<UIScrollTargetFromActiveScene> {
  KESTRUNE_COMPONENT(UIScrollTargetFromActiveScene, AutoSystemData<UIScrollTargetFromActiveScene>)

 public:
  static void DescribeFields(engine::FieldSet<UIScrollTargetFromActiveScene>&) {}

  // UISystemsGroup 40.
  struct Sys : UpdateSystem {
    void OnUpdate() override;

   private:
    // The address components of one list, kept between frames; valid within one call.
    std::vector<EntryPointAddressComponent*> addresses_;
  };
};

}  // namespace kestrune

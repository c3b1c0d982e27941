#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Beside the ScrollRect and a UIScrollMoveToTarget: while a finger or the wheel moves the list,
// the target is the item nearest the viewport's centre once the list has gone on by its
// velocity x extrapolation (at most maxExtrapolationOffset), so the list settles where it was
// heading when let go.
class UIScrollTargetFromSlots : public AutoSystemData<UIScrollTargetFromSlots> {
  KESTRUNE_COMPONENT(UIScrollTargetFromSlots, AutoSystemData<UIScrollTargetFromSlots>)

 public:
  static void DescribeFields(engine::FieldSet<UIScrollTargetFromSlots>& f);

  engine::Handle<engine::GameObject> slotContainerObject;  // whose children are the candidates
  float extrapolation = 1;          // seconds of velocity
  float maxExtrapolationOffset = 100;  // canvas units

  // UISystemsGroup 39.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

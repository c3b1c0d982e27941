#pragma once

#include "engine/core/field_set.h"
#include "engine/core/handle.h"
#include "framework/system/all_instances.h"
#include "physics/spring_utils.h"

namespace kestrune {

// On the level list's scroll view: the item the list glides to (centred in the viewport), on a
// damped spring that works on the scroll view's own velocity.
class UIScrollMoveToTarget : public AutoSystemData<UIScrollMoveToTarget> {
  KESTRUNE_COMPONENT(UIScrollMoveToTarget, AutoSystemData<UIScrollMoveToTarget>)

 public:
  static void DescribeFields(engine::FieldSet<UIScrollMoveToTarget>& f);

  engine::Handle<engine::GameObject> targetObject;  // the item to centre; none at first
  SpringSettings springSettings{100, 1};
  bool requireReset = true;     // jump to the target in the next run instead of gliding
  bool hasReachedTarget = false;  // within reachTargetDistance of the goal at the last run
  float reachTargetDistance = 10;  // canvas units
};

}  // namespace kestrune

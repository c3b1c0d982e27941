#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "physics/springs/spring_utils.h"

namespace kestrune {

// On the level list's scroll view: the item the list glides to (centred in the viewport), on a
// damped spring that works on the scroll view's own velocity. The content is anchored at the
// viewport's left edge, so the goal is the anchored x that puts the item's centre at w / 2.
class UIScrollMoveToTarget : public AutoSystemData<UIScrollMoveToTarget> {
  KESTRUNE_COMPONENT(UIScrollMoveToTarget, AutoSystemData<UIScrollMoveToTarget>)

 public:
  static void DescribeFields(engine::FieldSet<UIScrollMoveToTarget>& f);

  engine::Handle<engine::GameObject> targetObject;  // the item to centre; none at first
  SpringSettings springSettings{100, 1};
  bool requireReset = true;     // jump to the target in the next run instead of gliding
  bool hasReachedTarget = false;  // within reachTargetDistance of the goal at the last run
  float reachTargetDistance = 10;  // canvas units

  // Frames longer than this are integrated in sub-steps of at most this length, so the stiff
  // spring stays stable on slow frames.
  static constexpr float kMaxSpringStep = 1.0f / 60;
  // Sub-steps of one frame at most; a longer frame integrates only that much time.
  static constexpr int kMaxSpringSubSteps = 120;

  // UISystemsGroup 42: nothing while a finger or the wheel moves the list; else a jump to the
  // goal when requireReset, or the spring's acceleration x the unscaled frame time added to
  // the scroll view's velocity (which moves the content in its late update).
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Beside the level list's ScrollRect: its dragging and wheel-scrolling state, copied each frame
// for the systems that follow.
class UIScrollIsDragging : public AutoSystemData<UIScrollIsDragging> {
  KESTRUNE_COMPONENT(UIScrollIsDragging, AutoSystemData<UIScrollIsDragging>)

 public:
  static void DescribeFields(engine::FieldSet<UIScrollIsDragging>&) {}

  bool isDragging = false;
  bool isScrolling = false;

  // UISystemsGroup 36.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Beside the ScrollRect: elastic ends while a finger or the wheel moves the list, unrestricted
// otherwise, so the spring to the target may take the ends' items to the middle.
class UIScrollAutoMovementType : public AutoSystemData<UIScrollAutoMovementType> {
  KESTRUNE_COMPONENT(UIScrollAutoMovementType, AutoSystemData<UIScrollAutoMovementType>)

 public:
  static void DescribeFields(engine::FieldSet<UIScrollAutoMovementType>&) {}

  // UISystemsGroup 41.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Beside the ScrollRect: the vertical velocity is dropped every frame.
class UILockVerticalScrollVelocity : public AutoSystemData<UILockVerticalScrollVelocity> {
  KESTRUNE_COMPONENT(UILockVerticalScrollVelocity, AutoSystemData<UILockVerticalScrollVelocity>)

 public:
  static void DescribeFields(engine::FieldSet<UILockVerticalScrollVelocity>&) {}

  // UISystemsGroup 35.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

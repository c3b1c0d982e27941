#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The page dots under the level list. On the dots' parent, beside its RectTransform: each dot's
// selection follows where the list stands, 1 at the dot of the scroll view's horizontal
// normalized position over the unlocked dots, falling to 0 one dot away.
class UIScrollIndicatorContainer : public AutoSystemData<UIScrollIndicatorContainer> {
  KESTRUNE_COMPONENT(UIScrollIndicatorContainer, AutoSystemData<UIScrollIndicatorContainer>)

 public:
  static void DescribeFields(engine::FieldSet<UIScrollIndicatorContainer>& f);

  engine::Handle<engine::GameObject> scrollRectObject;  // carries the ScrollRect

  // UISystemsGroup 47.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// On each page dot, beside the UnlockedState of its level.
class UIScrollIndicatorState : public AutoSystemData<UIScrollIndicatorState> {
  KESTRUNE_COMPONENT(UIScrollIndicatorState, AutoSystemData<UIScrollIndicatorState>)

 public:
  static void DescribeFields(engine::FieldSet<UIScrollIndicatorState>&) {}

  float selectionLerp = 0;  // 0..1
};

// On a dot's graphic: its local scale goes from normalScale to selectedScale with the dot's
// selection, on all three axes.
class UIScrollIndicatorStateToScale : public AutoSystemData<UIScrollIndicatorStateToScale> {
  KESTRUNE_COMPONENT(UIScrollIndicatorStateToScale, AutoSystemData<UIScrollIndicatorStateToScale>)

 public:
  static void DescribeFields(engine::FieldSet<UIScrollIndicatorStateToScale>& f);

  engine::Handle<engine::GameObject> indicatorObject;  // carries the UIScrollIndicatorState
  float normalScale = 1;
  float selectedScale = 2;

  // UISystemsGroup 48.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

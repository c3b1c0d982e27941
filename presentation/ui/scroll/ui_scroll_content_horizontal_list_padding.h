#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Beside the ScrollRect, whose content carries a HorizontalLayoutGroup: pads the row left and
// right by half the viewport less half the first item, so the first and the last item can
// stand in the middle of the view.
class UIScrollContentHorizontalListPadding : public AutoSystemData<UIScrollContentHorizontalListPadding> {
  KESTRUNE_COMPONENT(UIScrollContentHorizontalListPadding, AutoSystemData<UIScrollContentHorizontalListPadding>)

 public:
  static void DescribeFields(engine::FieldSet<UIScrollContentHorizontalListPadding>& f);

  engine::Handle<engine::GameObject> listObject;  // whose children are the items

  // The padding for a viewport and an item width (canvas units): w / 2 - v / 2 toward zero,
  // 0 where that is no finite number, saturated to the int range.
  static int PaddingFor(float viewportWidth, float itemWidth);

  // UISystemsGroup 37.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/padding.h"

namespace kestrune {

// Beside a PaddingComponent: its padding is half the cameras' view on each side, side by side
// times paddingMultiplier.
class PaddingFromScreen : public AutoSystemData<PaddingFromScreen> {
  KESTRUNE_COMPONENT(PaddingFromScreen, AutoSystemData<PaddingFromScreen>)

 public:
  static void DescribeFields(engine::FieldSet<PaddingFromScreen>& f);
  Padding paddingMultiplier{1, 1, 1, 1};

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Beside a RectTransform and a PaddingComponent: the padding reaches from the pivot to each
// edge of the rectangle.
class PaddingFromRectTransform : public AutoSystemData<PaddingFromRectTransform> {
  KESTRUNE_COMPONENT(PaddingFromRectTransform, AutoSystemData<PaddingFromRectTransform>)

 public:
  static void DescribeFields(engine::FieldSet<PaddingFromRectTransform>&) {}

  struct Sys : SimpleSystem<PaddingFromRectTransform> {
    void OnUpdateInstance(PaddingFromRectTransform& source) override;
  };
};

}  // namespace kestrune

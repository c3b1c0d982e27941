#pragma once

#include "engine/core/files/color.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/ui/widgets/graphic.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On a level list item, beside its UnlockedState: tints a user-interface graphic by whether the
// item is unlocked.
class UnlockToImageColor : public AutoSystemData<UnlockToImageColor> {
  KESTRUNE_COMPONENT(UnlockToImageColor, AutoSystemData<UnlockToImageColor>)

 public:
  static void DescribeFields(engine::FieldSet<UnlockToImageColor>& f);

  engine::Handle<engine::Graphic> targetGraphic;
  engine::Color unlockedColor;  // straight alpha, 0..1
  engine::Color lockedColor;

  // UISystemsGroup 32: the graphic's colour from the item's UnlockedState, every frame.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

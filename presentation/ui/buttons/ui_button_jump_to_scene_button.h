#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A jump button (beside UnlockedState, ButtonClickState and EntryPointAddressComponent): a tap
// while its level is unlocked makes the list item of the same address the scroll list's target.
class UIButtonJumpToSceneButton : public AutoSystemData<UIButtonJumpToSceneButton> {
  KESTRUNE_COMPONENT(UIButtonJumpToSceneButton, AutoSystemData<UIButtonJumpToSceneButton>)

 public:
  static void DescribeFields(engine::FieldSet<UIButtonJumpToSceneButton>& f);
  engine::Handle<engine::GameObject> scrollRectObject;  // carries the UIScrollMoveToTarget
  engine::Handle<engine::GameObject> sceneButtonList;   // its children are the level items

  // UISystemsGroup 15.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

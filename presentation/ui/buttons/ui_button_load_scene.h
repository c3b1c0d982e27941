#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On a level list item, beside its ButtonClickState and EntryPointAddressComponent. A tap first
// makes the item the scroll list's target; a tap on the item once the list stands on it starts
// its level through the loading state, or goes back in game when it is the level running.
class UIButtonLoadScene : public AutoSystemData<UIButtonLoadScene> {
  KESTRUNE_COMPONENT(UIButtonLoadScene, AutoSystemData<UIButtonLoadScene>)

 public:
  static void DescribeFields(engine::FieldSet<UIButtonLoadScene>& f);
  engine::Handle<engine::GameObject> scrollRectObject;  // carries the UIScrollMoveToTarget
  engine::Handle<engine::GameObject> ingameState;       // the in-game user-interface state
  engine::Handle<engine::GameObject> loadingState;      // the loading state, with its LoadingState

  // UISystemsGroup 14; reads hasReachedTarget of the scroller's previous run.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

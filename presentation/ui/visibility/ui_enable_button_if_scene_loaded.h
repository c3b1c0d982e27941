#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Beside a button that only makes sense while a level is loaded (the menu's return-to-game
// button): interactable only while more engine scenes are loaded than the base ones.
class UIEnableButtonIfSceneLoaded : public AutoSystemData<UIEnableButtonIfSceneLoaded> {
  KESTRUNE_COMPONENT(UIEnableButtonIfSceneLoaded, AutoSystemData<UIEnableButtonIfSceneLoaded>)

 public:
  static void DescribeFields(engine::FieldSet<UIEnableButtonIfSceneLoaded>&) {}

  // Every frame: interactable iff the loaded engine scenes outnumber SceneList.baseSceneCount.
  struct UpdateSys : SimpleSystem<UIEnableButtonIfSceneLoaded> {
    void OnUpdateInstance(UIEnableButtonIfSceneLoaded& rule) override;
  };
  // On enable: interactable iff more than one engine scene is loaded. This looser first test
  // holds until the update system runs.
  struct ReactiveSys : ReactiveEnableSystem<UIEnableButtonIfSceneLoaded> {
    void OnEnable(UIEnableButtonIfSceneLoaded& rule) override;
  };
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Beside a graphic that shows only while another object's button can be used.
class UIEnableGraphicIfButtonInteractable : public AutoSystemData<UIEnableGraphicIfButtonInteractable> {
  KESTRUNE_COMPONENT(UIEnableGraphicIfButtonInteractable, AutoSystemData<UIEnableGraphicIfButtonInteractable>)

 public:
  static void DescribeFields(engine::FieldSet<UIEnableGraphicIfButtonInteractable>& f);
  engine::Handle<engine::GameObject> buttonObject;  // carries a Button

  // Every frame: the sibling graphic is enabled iff that button is interactable.
  struct UpdateSys : SimpleSystem<UIEnableGraphicIfButtonInteractable> {
    void OnUpdateInstance(UIEnableGraphicIfButtonInteractable& rule) override;
  };
};

}  // namespace kestrune

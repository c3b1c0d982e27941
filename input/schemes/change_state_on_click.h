#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A button that requests a user-interface state when its ButtonClickState is clicked.
class ChangeStateOnClick : public AutoSystemData<ChangeStateOnClick> {
  KESTRUNE_COMPONENT(ChangeStateOnClick, AutoSystemData<ChangeStateOnClick>)

 public:
  static void DescribeFields(engine::FieldSet<ChangeStateOnClick>& f);
  engine::Handle<engine::GameObject> targetState;

  // UISystemsGroup 17: the request is applied at 21 of the same frame.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

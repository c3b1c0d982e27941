#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On a button: a click ends the application.
class QuitOnClick : public AutoSystemData<QuitOnClick> {
  KESTRUNE_COMPONENT(QuitOnClick, AutoSystemData<QuitOnClick>)

 public:
  static void DescribeFields(engine::FieldSet<QuitOnClick>&) {}

  // UISystemsGroup 18.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

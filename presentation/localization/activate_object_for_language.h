#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Beside a Language: `activeObject` is active only while that language is the current one.
class ActivateObjectForLanguage : public AutoSystemData<ActivateObjectForLanguage> {
  KESTRUNE_COMPONENT(ActivateObjectForLanguage, AutoSystemData<ActivateObjectForLanguage>)

 public:
  static void DescribeFields(engine::FieldSet<ActivateObjectForLanguage>& f);
  engine::Handle<engine::GameObject> activeObject;

  // UISystemsGroup 54; the object's active flag is set only when it differs.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

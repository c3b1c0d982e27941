#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Set-up node: of the group on groupObject, the members standing in the band at the left of the
// rectangle on rectangleObject (width world units wide, the rectangle's full height) are held
// kinematic; the others keep moving but can't be touched (their input colliders are off).
class Setup_SetRectKinematic : public AutoSystemData<Setup_SetRectKinematic> {
  KESTRUNE_COMPONENT(Setup_SetRectKinematic, AutoSystemData<Setup_SetRectKinematic>)

 public:
  static void DescribeFields(engine::FieldSet<Setup_SetRectKinematic>& f);
  engine::Handle<engine::GameObject> rectangleObject;  // carries a WorldRectangle
  engine::Handle<engine::GameObject> groupObject;      // carries a CharacterGroup
  float width = 8;                                     // world units from the rectangle's left edge

  // SetupSceneSystems 19.
  struct SetupSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

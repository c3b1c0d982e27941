#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Set-up node: casts rays toward +x, two per world unit of the height of the rectangle on
// rectangleObject, and holds kinematic the first character body each ray meets on the first
// character layer. The rays start on the world's vertical axis (x = 0), not at the rectangle's
// left edge: the scenes are laid out around that axis.
class Setup_SetKinematicWithRaycasts : public AutoSystemData<Setup_SetKinematicWithRaycasts> {
  KESTRUNE_COMPONENT(Setup_SetKinematicWithRaycasts, AutoSystemData<Setup_SetKinematicWithRaycasts>)

 public:
  static void DescribeFields(engine::FieldSet<Setup_SetKinematicWithRaycasts>& f);
  engine::Handle<engine::GameObject> rectangleObject;  // carries a WorldRectangle

  static constexpr float kRayLength = 10000;  // world units
  // Rays per node; a taller rectangle is covered by this many, evenly spaced, with an error.
  static constexpr int kMaxRays = 10000;

  // SetupSceneSystems 20.
  struct SetupSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

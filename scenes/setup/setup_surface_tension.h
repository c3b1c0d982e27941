#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Set-up node: fits the x range of the surface-tension force on forceObject to the left band of
// the rectangle on rectangleObject (relativeWidth of its width). The range is written right edge
// first: min is the band's right edge and max its left edge, which is how the scenes use it.
class Setup_SurfaceTension : public AutoSystemData<Setup_SurfaceTension> {
  KESTRUNE_COMPONENT(Setup_SurfaceTension, AutoSystemData<Setup_SurfaceTension>)

 public:
  static void DescribeFields(engine::FieldSet<Setup_SurfaceTension>& f);
  engine::Handle<engine::GameObject> rectangleObject;  // carries a WorldRectangle
  engine::Handle<engine::GameObject> forceObject;      // carries a ForceBufferForce_SurfaceTension
  float relativeWidth = 0.5f;

  // SetupSceneSystems 18.
  struct SetupSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

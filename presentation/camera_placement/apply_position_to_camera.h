#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Marker beside a CameraReferenceObject: moves the referenced camera to (x, y, 0) of this
// object's Position2D when it has one, else to this object's world position.
class ApplyPositionToCamera : public AutoSystemData<ApplyPositionToCamera> {
  KESTRUNE_COMPONENT(ApplyPositionToCamera, AutoSystemData<ApplyPositionToCamera>)

 public:
  static void DescribeFields(engine::FieldSet<ApplyPositionToCamera>&) {}

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

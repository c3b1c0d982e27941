#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Marker: keeps the sibling CameraReferenceObject pointed at the camera group's first camera.
class TargetCameraUseFirst : public AutoSystemData<TargetCameraUseFirst> {
  KESTRUNE_COMPONENT(TargetCameraUseFirst, AutoSystemData<TargetCameraUseFirst>)

 public:
  static void DescribeFields(engine::FieldSet<TargetCameraUseFirst>&) {}

  // Every frame, for each marker beside a CameraReferenceObject. Throws when the scene has no
  // camera group while markers exist.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
  // On enable; a missing group or reference is logged, not thrown through the enabling.
  struct ReactiveSys : ReactiveEnableSystem<TargetCameraUseFirst> {
    void OnEnable(TargetCameraUseFirst& marker) override;
  };
};

}  // namespace kestrune

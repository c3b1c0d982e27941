#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "scenes/values/location_manager.h"

namespace kestrune {

// Beside the CameraGroup: the location whose background the group's cameras show. When the
// LocationManager's location changes, every camera of the group gets an opaque black background
// for Inside and opaque white for Outside and Undefined; nothing is written while it stays.
class CameraGroupLocation : public AutoSystemData<CameraGroupLocation> {
  KESTRUNE_COMPONENT(CameraGroupLocation, AutoSystemData<CameraGroupLocation>)

 public:
  static void DescribeFields(engine::FieldSet<CameraGroupLocation>&) {}
  Location location = Location::Undefined;  // the location last applied

  // Throws when the scene has no LocationManager while instances exist.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

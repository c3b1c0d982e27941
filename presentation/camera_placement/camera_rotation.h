#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The camera's turn about z (degrees) that SetCameraRotation applies to the first game camera.
class SetCameraRotation : public AutoSystemData<SetCameraRotation> {
  KESTRUNE_COMPONENT(SetCameraRotation, AutoSystemData<SetCameraRotation>)

 public:
  static void DescribeFields(engine::FieldSet<SetCameraRotation>& f);
  float angle = 0;  // degrees

  // Resets the Rotation2D of the camera group's first camera to the angle.
  struct Sys : SimpleSystem<SetCameraRotation> {
    void OnUpdateInstance(SetCameraRotation& rotation) override;
  };
};

// Beside a GameSceneReference and a SetCameraRotation: turns the camera against the scene's
// angle of play, angle = offset - scene angle. While the reference names no scene yet the angle
// is left as it was.
class CameraRotationFromSceneAngle : public AutoSystemData<CameraRotationFromSceneAngle> {
  KESTRUNE_COMPONENT(CameraRotationFromSceneAngle, AutoSystemData<CameraRotationFromSceneAngle>)

 public:
  static void DescribeFields(engine::FieldSet<CameraRotationFromSceneAngle>& f);
  float offset = 0;  // degrees

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Beside a Canvas and a CameraReferenceObject: the canvas is seen through the referenced game
// camera.
class UICanvasCameraFromCameraRef : public AutoSystemData<UICanvasCameraFromCameraRef> {
  KESTRUNE_COMPONENT(UICanvasCameraFromCameraRef, AutoSystemData<UICanvasCameraFromCameraRef>)

 public:
  static void DescribeFields(engine::FieldSet<UICanvasCameraFromCameraRef>&) {}

  // Every frame: the canvas's world camera := the cam of the GameCameraManager on the
  // reference's targetCamera.
  struct Sys : SimpleSystem<UICanvasCameraFromCameraRef> {
    void OnUpdateInstance(UICanvasCameraFromCameraRef& link) override;
  };
};

}  // namespace kestrune

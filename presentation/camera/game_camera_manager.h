#pragma once

#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// On each game camera object: its engine camera and the display it renders to.
class GameCameraManager : public AutoSystemData<GameCameraManager> {
  KESTRUNE_COMPONENT(GameCameraManager, AutoSystemData<GameCameraManager>)

 public:
  static void DescribeFields(engine::FieldSet<GameCameraManager>& f);

  engine::Handle<engine::Camera> cam;
  int cameraId = 0;
};

// Names the game camera object that camera-driven components act on.
class CameraReferenceObject : public AutoSystemData<CameraReferenceObject> {
  KESTRUNE_COMPONENT(CameraReferenceObject, AutoSystemData<CameraReferenceObject>)

 public:
  static void DescribeFields(engine::FieldSet<CameraReferenceObject>& f);

  engine::Handle<engine::GameObject> targetCamera;
};

}  // namespace kestrune

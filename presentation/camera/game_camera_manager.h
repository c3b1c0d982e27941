#pragma once

#include "engine/core/objects/handle.h"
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

// On each game camera object: the transform that stands for this camera's audio listener. The
// camera group registers the first camera's as virtual listener 0 of the audio root.
class GameCameraAudio : public AutoSystemData<GameCameraAudio> {
  KESTRUNE_COMPONENT(GameCameraAudio, AutoSystemData<GameCameraAudio>)

 public:
  static void DescribeFields(engine::FieldSet<GameCameraAudio>& f);

  engine::Handle<engine::GameObject> audioListenerTransform;
};

// Names the game camera object that camera-driven components act on.
class CameraReferenceObject : public AutoSystemData<CameraReferenceObject> {
  KESTRUNE_COMPONENT(CameraReferenceObject, AutoSystemData<CameraReferenceObject>)

 public:
  static void DescribeFields(engine::FieldSet<CameraReferenceObject>& f);

  engine::Handle<engine::GameObject> targetCamera;
};

}  // namespace kestrune

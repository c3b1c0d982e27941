#pragma once

#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/camera_viewport.h"
#include "presentation/camera/game_camera_manager.h"

namespace kestrune::testing {

// A camera group with game cameras under one object, enabled together the way a scene load
// enables them. Each camera shows 20 x 10 world units on the 200 x 100 screen it sets.
struct CameraRig {
  engine::GameObject* root = nullptr;
  CameraGroup* group = nullptr;
  std::vector<engine::GameObject*> cameraObjects;
  std::vector<engine::Camera*> cameras;

  // Builds the rig inactive; call Enable() once the test has added what it needs.
  static CameraRig Build(engine::Scene& scene, int cameraCount = 1) {
    engine::Device::info().screenWidth = 200;
    engine::Device::info().screenHeight = 100;
    CameraRig rig;
    rig.root = &engine::GameObject::Create("Cameras", scene);
    rig.root->SetActive(false);
    auto& groupViewport = rig.root->AddComponent<CameraViewport>();
    rig.group = &rig.root->AddComponent<CameraGroup>();
    rig.group->groupViewport = &groupViewport;
    for (int i = 0; i < cameraCount; ++i) {
      engine::GameObject& o = engine::GameObject::Create("Cam" + std::to_string(i), *rig.root);
      auto& camera = o.AddComponent<engine::Camera>();
      camera.orthographicSize = 5;
      auto& manager = o.AddComponent<GameCameraManager>();
      manager.cam = &camera;
      o.AddComponent<CameraViewport>();
      rig.group->cameraManagers.push_back(&manager);
      rig.cameraObjects.push_back(&o);
      rig.cameras.push_back(&camera);
    }
    return rig;
  }
  void Enable() { root->SetActive(true); }
  engine::GameObject& first() const { return *cameraObjects.front(); }
};

}  // namespace kestrune::testing

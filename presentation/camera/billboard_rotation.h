#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// An object that faces the game camera: its world rotation is the first camera's, so a sprite
// on it keeps its drawn height under a tilted camera instead of lying on the ground plane.
class BillboardRotation : public AutoSystemData<BillboardRotation> {
  KESTRUNE_COMPONENT(BillboardRotation, AutoSystemData<BillboardRotation>)

 public:
  static void DescribeFields(engine::FieldSet<BillboardRotation>&) {}
  // The object whose transform turns, taken when enabled; none: the billboard's own object.
  engine::Handle<engine::GameObject> cachedTransform;

  // Late in the frame, after the camera has moved and turned: the first camera's world rotation
  // (that of the camera its GameCameraManager names, else of the first camera object) is kept
  // in cameraRotation and given to every enabled billboard. Without a camera group or first
  // camera nothing changes.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
    static glm::quat cameraRotation;  // shared by all billboards; identity at start and reset
  };
  struct ReactiveSys : ReactiveEnableSystem<BillboardRotation> {
    void OnEnable(BillboardRotation& billboard) override;
  };
};

}  // namespace kestrune

#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// An object that faces the game camera: its world rotation is the first camera's, so a sprite
// on it keeps its drawn height under a tilted camera instead of lying on the ground plane.
class BillboardRotation : public AutoSystemData<BillboardRotation> {
  KESTRUNE_COMPONENT(BillboardRotation, AutoSystemData<BillboardRotation>)

 public:
  static void DescribeFields(engine::FieldSet<BillboardRotation>&) {}

  // Late in the frame, after the camera has moved and turned: every enabled billboard takes the
  // first camera's world rotation. Without a camera group or first camera nothing changes.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

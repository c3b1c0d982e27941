#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The three read the angle of play (degrees) of the scene their GameSceneReference names; one
// without a reference stops its system for the frame with a logged error.

// Stands on the side of the scene the play runs toward: world position (offset, 0, 0) when the
// direction of play points left (cos < 0), else (-offset, 0, 0).
class MirrorPositionBasedOnSceneAngle : public AutoSystemData<MirrorPositionBasedOnSceneAngle> {
  KESTRUNE_COMPONENT(MirrorPositionBasedOnSceneAngle, AutoSystemData<MirrorPositionBasedOnSceneAngle>)

 public:
  static void DescribeFields(engine::FieldSet<MirrorPositionBasedOnSceneAngle>& f);
  float offset = 0;  // world units

  struct Sys : SimpleSystem<MirrorPositionBasedOnSceneAngle> {
    void OnUpdateInstance(MirrorPositionBasedOnSceneAngle& c) override;
  };
};

// Faces the direction of play: world rotation 0 degrees about z when it points left, else 180.
class MirrorRotationBasedOnSceneAngle : public AutoSystemData<MirrorRotationBasedOnSceneAngle> {
  KESTRUNE_COMPONENT(MirrorRotationBasedOnSceneAngle, AutoSystemData<MirrorRotationBasedOnSceneAngle>)

 public:
  static void DescribeFields(engine::FieldSet<MirrorRotationBasedOnSceneAngle>&) {}

  struct Sys : SimpleSystem<MirrorRotationBasedOnSceneAngle> {
    void OnUpdateInstance(MirrorRotationBasedOnSceneAngle& c) override;
  };
};

// Turns with the direction of play: world rotation = the scene angle about z.
class TransformRotationFromSceneAngle : public AutoSystemData<TransformRotationFromSceneAngle> {
  KESTRUNE_COMPONENT(TransformRotationFromSceneAngle, AutoSystemData<TransformRotationFromSceneAngle>)

 public:
  static void DescribeFields(engine::FieldSet<TransformRotationFromSceneAngle>&) {}

  struct Sys : SimpleSystem<TransformRotationFromSceneAngle> {
    void OnUpdateInstance(TransformRotationFromSceneAngle& c) override;
  };
};

}  // namespace kestrune

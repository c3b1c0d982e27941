#pragma once

#include <vector>

#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// One point the camera follows, weighted against the other targets of its group. It copies its
// target object's world position into its own object each frame.
class GameCameraWeightedTarget : public AutoSystemData<GameCameraWeightedTarget> {
  KESTRUNE_COMPONENT(GameCameraWeightedTarget, AutoSystemData<GameCameraWeightedTarget>)

 public:
  static void DescribeFields(engine::FieldSet<GameCameraWeightedTarget>& f);
  float weight = 0;  // 0 or more
  engine::Handle<engine::GameObject> targetObject;  // none: the own position stays

  struct Sys : SimpleSystem<GameCameraWeightedTarget> {
    void OnUpdateInstance(GameCameraWeightedTarget& target) override;
  };
};

// Marker on the parent of weighted targets, beside a CameraReferenceObject: puts the referenced
// camera at the weighted mean (x, y, 0) of the targets on this object and its active
// descendants. A disabled target on an active object counts with the position it last copied.
// With a total weight of about 0 the camera stays where it is.
class GameCameraWeightedTargetGroup : public AutoSystemData<GameCameraWeightedTargetGroup> {
  KESTRUNE_COMPONENT(GameCameraWeightedTargetGroup, AutoSystemData<GameCameraWeightedTargetGroup>)

 public:
  static void DescribeFields(engine::FieldSet<GameCameraWeightedTargetGroup>&) {}

  struct Sys : UpdateSystem {
    void OnUpdate() override;
    void UpdateGroup(GameCameraWeightedTargetGroup& group, engine::GameObject* targetCamera);

   private:
    std::vector<GameCameraWeightedTarget*> targets_;  // scratch, reused each frame
  };
};

}  // namespace kestrune

#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/objects/handle.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Puts the object at the target's world position + offset.
class Follow : public AutoSystemData<Follow> {
  KESTRUNE_COMPONENT(Follow, AutoSystemData<Follow>)

 public:
  static void DescribeFields(engine::FieldSet<Follow>& f);
  glm::vec3 offset{0, 0, 0};
  engine::Handle<engine::GameObject> target;

  struct Sys : SimpleSystem<Follow> {
    void OnUpdateInstance(Follow& c) override;
  };
};

// Puts the object at the camera its CameraReferenceObject names.
class FollowCameraReference : public AutoSystemData<FollowCameraReference> {
  KESTRUNE_COMPONENT(FollowCameraReference, AutoSystemData<FollowCameraReference>)

 public:
  struct Sys : SimpleSystem<FollowCameraReference> {
    void OnUpdateInstance(FollowCameraReference& c) override;
  };
};

// The point to follow, filled by FollowTargetObject and read by the followers.
class FollowTarget : public AutoSystemData<FollowTarget> {
  KESTRUNE_COMPONENT(FollowTarget, AutoSystemData<FollowTarget>)

 public:
  static void DescribeFields(engine::FieldSet<FollowTarget>& f);
  bool doFollow = true;
  glm::vec2 targetPosition{0, 0};
  glm::vec2 targetVelocity{0, 0};
};

// Fills the object's FollowTarget from target while target is active; otherwise doFollow is
// false and the rest keeps its last values.
class FollowTargetObject : public AutoSystemData<FollowTargetObject> {
  KESTRUNE_COMPONENT(FollowTargetObject, AutoSystemData<FollowTargetObject>)

 public:
  static void DescribeFields(engine::FieldSet<FollowTargetObject>& f);
  engine::Handle<engine::GameObject> target;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Added to the followed position.
class FollowTargetOffset : public AutoSystemData<FollowTargetOffset> {
  KESTRUNE_COMPONENT(FollowTargetOffset, AutoSystemData<FollowTargetOffset>)

 public:
  static void DescribeFields(engine::FieldSet<FollowTargetOffset>& f);
  glm::vec2 offset{0, 0};
};

// Snaps the object to FollowTarget.targetPosition while doFollow holds.
class FollowWithJump : public AutoSystemData<FollowWithJump> {
  KESTRUNE_COMPONENT(FollowWithJump, AutoSystemData<FollowWithJump>)

 public:
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

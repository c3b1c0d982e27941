#pragma once

#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/physics/joints_2d.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On a grabbable object with a 2D rigid body: each handle holding the object pulls the body
// toward the pointer through a target joint of its own; a kinematic body is carried instead.
class PhysicalGrabbable : public AutoSystemData<PhysicalGrabbable> {
  KESTRUNE_COMPONENT(PhysicalGrabbable, AutoSystemData<PhysicalGrabbable>)

 public:
  static constexpr float kDampingRatio = 0.2f;
  static constexpr float kFrequency = 5;  // Hz

  struct GrabObject {
    engine::Handle<engine::GameObject> handle;
    engine::Handle<engine::TargetJoint2D> joint;
  };
  // The joint made for each holding handle (a handful at most, so a list).
  std::vector<GrabObject> grabObjects;

  // Destroys every joint and empties grabObjects: no body keeps being pulled.
  void ReleaseAll();
  GrabObject* Find(const engine::GameObject& handle);
  void OnDisable() override;
};

// The joints follow the handles that hold each PhysicalGrabbable.
class PhysicsGrabbableSystem : public SimpleSystem<PhysicalGrabbable> {
 public:
  void OnUpdateInstance(PhysicalGrabbable& grabbable) override;
};

}  // namespace kestrune

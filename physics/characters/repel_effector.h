#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "physics/springs/spring_utils.h"

namespace kestrune {

// A point-effector body that glides on a spring after the character held as the first child of
// target, and pushes (or, with a negative maxForce, pulls) more the faster it moves. Lives on an
// object with a Rigidbody2D, a collider and a PointEffector2D.
class RepelEffector : public AutoSystemData<RepelEffector> {
  KESTRUNE_COMPONENT(RepelEffector, AutoSystemData<RepelEffector>)

 public:
  static void DescribeFields(engine::FieldSet<RepelEffector>& f);
  engine::Handle<engine::GameObject> target;
  SpringSettings springSettings{5, 1};
  SpringState2D spring;
  float maxForce = -100;  // the effector's magnitude at maxForceSpeed and above
  float minForceSpeed = 1;
  float maxForceSpeed = 10;
  engine::Handle<engine::GameObject> characterTarget;  // runtime: the character followed
};

// A candidate falling from the sky, or one without a character body, is no target: the
// collider is switched off and the spring keeps its state until a character comes back.
class RepelEffectorSystem_PhysicsUpdate : public SimpleSystem<RepelEffector> {
 public:
  void OnUpdateInstance(RepelEffector& effector) override;
};

}  // namespace kestrune

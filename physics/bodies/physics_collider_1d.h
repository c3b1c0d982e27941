#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class PhysicsBody1D;

// A collider of the body on physicsBodyObject; its radius is the Radius on the collider's own
// object. A body may have several colliders; one without any takes part in no contact.
class PhysicsCollider1D : public AutoSystemData<PhysicsCollider1D> {
  KESTRUNE_COMPONENT(PhysicsCollider1D, AutoSystemData<PhysicsCollider1D>)

 public:
  static void DescribeFields(engine::FieldSet<PhysicsCollider1D>& f);
  engine::Handle<engine::GameObject> physicsBodyObject;

  // PhysicsSystems 108: clears every body's colliderObjects, then appends each collider's object
  // to the list of its body.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// One collider on one collision line, in the line's coordinates. Scratch of the integrator:
// the pointer lives only within its run.
struct Physics1DTempColliderData {
  PhysicsBody1D* body = nullptr;
  float radius = 0;     // the collider object's Radius.value
  float offset = 0;     // turns the body's own-line position into this line's coordinates
  float influence = 0;  // the body's share of corrections on this line
};

// A contact between the neighbouring records obj1 = k - 1 and obj2 = k of a collision line.
struct Physics1DContact {
  int obj1 = 0;
  int obj2 = 0;
  int dir = 1;                  // +1 or -1
  float collisionOffset = 0;    // (|gap| - radius sum) × dir
  float collisionImpulse = 0;   // closing speed of the rear body on the front one, ≥ 0
};

// Marks a line whose bodies collide; its lists are the integrator's scratch, kept between ticks
// for their storage only.
class ObjectOnLineSimulationGroupCollision : public AutoSystemData<ObjectOnLineSimulationGroupCollision> {
  KESTRUNE_COMPONENT(ObjectOnLineSimulationGroupCollision, AutoSystemData<ObjectOnLineSimulationGroupCollision>)

 public:
  static void DescribeFields(engine::FieldSet<ObjectOnLineSimulationGroupCollision>&) {}
  ObjectOnLineSimulationGroupCollision() {
    collisionData.reserve(128);
    contacts.reserve(128);
  }
  std::vector<Physics1DTempColliderData> collisionData;
  std::vector<Physics1DContact> contacts;
};

}  // namespace kestrune

#pragma once

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/joints_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "physics/bodies/rigidbody_owner.h"

namespace kestrune {

// The pooled body a character borrows: a rigid body with a collision circle and a friction
// joint. Its InputRedirect points at the owner while it is lent, so pointer hits on the body
// count for the character.
class CharacterPhysicsObject : public engine::Component, public IRigidbodyOwner {
  KESTRUNE_COMPONENT(CharacterPhysicsObject, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterPhysicsObject>& f);

  engine::Handle<engine::GameObject> owner;  // the character while lent, none while pooled
  engine::Handle<engine::Rigidbody2D> _physicsRigidbody;
  engine::Handle<engine::CircleCollider2D> effectorTriggerPhysicsObj;  // the collision circle
  engine::Handle<engine::FrictionJoint2D> frictionJoint;

  engine::Rigidbody2D* physicsRigidbody() const override { return _physicsRigidbody.get(); }
};

}  // namespace kestrune

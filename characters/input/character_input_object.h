#pragma once

#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "physics/bodies/rigidbody_owner.h"

namespace kestrune {

// The pooled input body a character borrows: a box collider on a rigid body that follows the
// character's sprite. The InputRedirect on the same object points at the owner while it is
// lent, so a pointer on the box counts as a pointer on the character.
class CharacterInputObject : public engine::Component, public IRigidbodyOwner {
  KESTRUNE_COMPONENT(CharacterInputObject, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterInputObject>& f);

  engine::Handle<engine::BoxCollider2D> inputCollider;
  engine::Handle<engine::Rigidbody2D> _physicsRigidbody;  // authored as "physicsRigidbody"
  engine::Handle<engine::GameObject> owner;                // the character while lent, none while pooled

  engine::Rigidbody2D* physicsRigidbody() const override { return _physicsRigidbody.get(); }
};

}  // namespace kestrune

/*
 * Lists the pooled body's three component links as authored fields and registers the class; owner
 * is not among them, because borrowing and releasing set it at run time.
 */
#include "characters/entity/character_physics_object.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void CharacterPhysicsObject::DescribeFields(engine::FieldSet<CharacterPhysicsObject>& f) {
  using C = CharacterPhysicsObject;
  f.Add("physicsRigidbody", &C::_physicsRigidbody)
      .Add("effectorTriggerPhysicsObj", &C::effectorTriggerPhysicsObj)
      .Add("frictionJoint", &C::frictionJoint);
}

template void engine::ComponentRegistry::Register<CharacterPhysicsObject>();

}  // namespace kestrune

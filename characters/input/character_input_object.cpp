/*
 * Names the box and the body for loading; owner is not a described field, because lending and
 * returning the object set it at run time.
 */
#include "characters/input/character_input_object.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void CharacterInputObject::DescribeFields(engine::FieldSet<CharacterInputObject>& f) {
  f.Add("inputCollider", &CharacterInputObject::inputCollider)
      .Add("physicsRigidbody", &CharacterInputObject::_physicsRigidbody);
}

template void engine::ComponentRegistry::Register<CharacterInputObject>();

}  // namespace kestrune

/*
 * Registers the component and its one authored field, through which a collider can name an owner
 * other than its body's object or its own.
 */
#include "physics/collectors/trigger_collider_owner_reference.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void TriggerColliderOwnerReference::DescribeFields(engine::FieldSet<TriggerColliderOwnerReference>& f) {
  f.Add("ownerObject", &TriggerColliderOwnerReference::ownerObject);
}

template void engine::ComponentRegistry::Register<TriggerColliderOwnerReference>();

}  // namespace kestrune

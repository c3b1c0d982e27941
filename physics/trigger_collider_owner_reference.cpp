/*
 * Describes a single field, ownerObject, so that it can be authored, and instantiates the
 * registration of the component that holds it.
 */
#include "physics/trigger_collider_owner_reference.h"

#include "engine/core/component_registration.h"
#include "engine/core/fields.h"

namespace kestrune {

void TriggerColliderOwnerReference::DescribeFields(engine::FieldSet<TriggerColliderOwnerReference>& f) {
  f.Add("ownerObject", &TriggerColliderOwnerReference::ownerObject);
}

template void engine::ComponentRegistry::Register<TriggerColliderOwnerReference>();

}  // namespace kestrune

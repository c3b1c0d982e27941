/*
 * Follows ObjectReference components from object to object until one without a reference is
 * reached; a null or destroyed object on the way gives null.
 */
#include "framework/instantiation/object_reference.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"

namespace kestrune {

void ObjectReference::DescribeFields(engine::FieldSet<ObjectReference>& f) {
  f.Add("targetObject", &ObjectReference::targetObject);
}

engine::GameObject* ObjectReferenceUtils::GetObjectOrReference(engine::GameObject* object) {
  engine::GameObject* start = object;
  // The <= allows kMaxHops references plus a look at the object they end on: with a limit of 2, A
  // > B > C resolves to C, but a C that refers further is an error.
  for (int hop = 0; hop <= kMaxHops; ++hop) {
    if (!object || !object->alive()) return nullptr;
    const ObjectReference* reference = object->GetComponent<ObjectReference>();
    if (!reference) return object;
    object = reference->targetObject.get();
  }
  engine::Log::Error("Object references from '" + start->name() + "' loop or run longer than " +
                     std::to_string(kMaxHops) + " hops; resolved to none");
  return nullptr;
}

template void engine::ComponentRegistry::Register<ObjectReference>();

}  // namespace kestrune

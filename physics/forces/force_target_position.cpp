/*
 * Finds the world point that a target force is centred on. It settles on an object first, follows
 * any object reference from it, and then takes the first position it finds: rectangle centre,
 * stored 2D position, or transform.
 */
#include "physics/forces/force_target_position.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/instantiation/object_reference.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/shapes/world_rectangle.h"

namespace kestrune {

void ForceBufferForce_ToTarget_PositionSource::DescribeFields(
    engine::FieldSet<ForceBufferForce_ToTarget_PositionSource>& f) {
  f.Add("sourceObject", &ForceBufferForce_ToTarget_PositionSource::sourceObject);
}

glm::vec2 ForceBufferForce_ToTarget_PositionSourceUtils::GetTargetPosition(engine::GameObject& sourceObject) {
  engine::GameObject* object = &sourceObject;
  // A position source replaces the object even when its handle is unset: the result is then (0,
  // 0), not this object's own position.
  if (auto* source = sourceObject.GetComponent<ForceBufferForce_ToTarget_PositionSource>())
    object = source->sourceObject.get();
  if (!object) return {0, 0};
  object = ObjectReferenceUtils::GetObjectOrReference(object);
  // Following a reference can change the object, so null is tested again before any component is
  // read.
  if (!object) return {0, 0};
  // An object with both a WorldRectangle and a Position2D gives the rectangle's centre.
  if (auto* rectangle = object->GetComponent<WorldRectangle>()) return rectangle->rect.center();
  if (auto* position = object->GetComponent<Position2D>()) return position->position;
  const glm::vec3& p = object->transform().position();
  return {p.x, p.y};
}

template void engine::ComponentRegistry::Register<ForceBufferForce_ToTarget_PositionSource>();

}  // namespace kestrune

/*
 * Copies the authored drag onto the Rigidbody2D of the pressed object, replacing the linearDrag it
 * had.
 */
#include "mechanics/schemes/input_set_drag.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/rigidbody_2d.h"

namespace kestrune {

void Input_SetDrag::DescribeFields(engine::FieldSet<Input_SetDrag>& f) {
  // The damping limit belongs to the described field; HandleInputEvent assigns drag without
  // clamping it again.
  f.Add("drag", &Input_SetDrag::drag, engine::PhysicsLimits::kDamping);
}

void Input_SetDrag::HandleInputEvent(const InputEventData& e) {
  if (e.type != InputEventType::PressedOnObjectOnce) return;
  if (auto* body = e.GetTarget<engine::Rigidbody2D>()) body->linearDrag = drag;
}

template void engine::ComponentRegistry::Register<Input_SetDrag>();

}  // namespace kestrune

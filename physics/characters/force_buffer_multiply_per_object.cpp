/*
 * Multiplies the forces already gathered in a buffer by a factor found on the object behind each
 * element. Elements are matched to group members or bodies by index, and the factor lookup goes
 * from the character to its physics body. Since it scales what is in the buffer at that moment, a
 * force added later in the same update is not scaled.
 */
#include "physics/characters/force_buffer_multiply_per_object.h"

#include <fmt/format.h>
#include <stdexcept>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_object.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_buffer_multiply.h"
#include "physics/bodies/rigidbody_2d_group.h"

namespace kestrune {

namespace {

const PerObjectForceMultiplier* FactorOf(const engine::Rigidbody2D* body) {
  return body ? body->GetComponent<PerObjectForceMultiplier>() : nullptr;
}

// A factor on the character wins and the body's is then ignored; the two are not multiplied
// together. A member without a state, physics object or body ends in the null case of the body
// overload and has no factor.
const PerObjectForceMultiplier* FactorOf(const Character* member) {
  if (!member) return nullptr;
  if (const auto* own = member->GetComponent<PerObjectForceMultiplier>()) return own;
  const CharacterPhysicsRigidbodyState* state = member->physicsRigidbodyState.get();
  const CharacterPhysicsObject* object = state ? state->physicsObject.get() : nullptr;
  return FactorOf(object ? object->physicsRigidbody() : nullptr);
}

template <class List>
void Scale(ForceBuffer& buffer, const List& list) {
  // Stops at the shorter of the list and the buffer, so a difference in length is no error here;
  // elements past the end of the list keep their force.
  for (std::size_t i = 0; i < list.size() && i < buffer.forces.size(); ++i)
    if (const PerObjectForceMultiplier* factor = FactorOf(list[i].get())) buffer.forces[i] *= factor->multiplier;
}

}  // namespace

void ForceBufferMultiplyPerObject::Sys::OnUpdate() {
  ForEach<ForceBufferMultiplyPerObject, ForceBuffer>([](ForceBufferMultiplyPerObject& multiply, ForceBuffer& buffer) {
    engine::GameObject* target = ForceBufferTargetUtils::GetForceTarget(multiply.gameObject());
    // The return ends the work on this buffer, so the throw below is reached only when neither
    // group was found or there is no target.
    if (const auto* group = target ? target->GetComponent<CharacterGroup>() : nullptr) return Scale(buffer, group->groupObjects);
    if (const auto* group = target ? target->GetComponent<Rigidbody2DGroup>() : nullptr) return Scale(buffer, group->bodies);
    throw std::runtime_error(fmt::format(
        "ForceBufferMultiplyPerObject on '{}' needs a Rigidbody2DGroup or a CharacterGroup on its target '{}'",
        multiply.gameObject().name(), target ? target->name() : std::string("none")));
  });
}

template void engine::ComponentRegistry::Register<ForceBufferMultiplyPerObject>();
template void SystemRegistry::Register<ForceBufferMultiplyPerObject::Sys>(std::string_view);

}  // namespace kestrune

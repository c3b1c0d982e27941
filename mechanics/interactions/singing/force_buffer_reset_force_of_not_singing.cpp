/*
 * Zeroes the buffered forces of group members that are not singing. Each update visits the objects
 * holding both the marker component and a ForceBuffer, finds the force target and takes its member
 * list. Force i belongs to list entry i, so list and buffer must keep the same order.
 */
#include "mechanics/interactions/singing/force_buffer_reset_force_of_not_singing.h"

#include <fmt/format.h>

#include <stdexcept>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_object.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/system/system_registration.h"
#include "mechanics/interactions/singing/singer.h"
#include "physics/bodies/rigidbody_2d_group.h"
#include "physics/forces/force_buffer.h"

namespace kestrune {

namespace {

bool Sings(const engine::GameObject* object) {
  const Singer* singer = object ? object->GetComponent<Singer>() : nullptr;
  // A null object, or one without a Singer, counts as not singing.
  return singer && singer->isSinging;
}

// A body of a rigid-body group sings through its own Singer or the character it is lent to.
bool Sings(const engine::Rigidbody2D* body) {
  if (!body) return false;
  if (Sings(&body->gameObject())) return true;
  const auto* lent = body->GetComponent<CharacterPhysicsObject>();
  return lent && Sings(lent->owner.get());
}

bool Sings(const Character* member) { return member && Sings(&member->gameObject()); }

template <class List>
void Reset(ForceBuffer& buffer, const List& list) {
  // Stops at the shorter of the two: with 5 members and 3 forces only entries 0 to 2 are checked.
  // An empty slot counts as silent and is zeroed.
  for (std::size_t i = 0; i < list.size() && i < buffer.forces.size(); ++i)
    if (!Sings(list[i].get())) buffer.forces[i] = glm::vec2(0.0f);
}

}  // namespace

void ForceBufferResetForceOfNotSinging::Sys::OnUpdate() {
  ForEach<ForceBufferResetForceOfNotSinging, ForceBuffer>([](ForceBufferResetForceOfNotSinging& reset,
                                                             ForceBuffer& buffer) {
    engine::GameObject* target = ForceBufferTargetUtils::GetForceTarget(reset.gameObject());
    // A CharacterGroup wins if the target has both kinds of group.
    if (const auto* group = target ? target->GetComponent<CharacterGroup>() : nullptr)
      return Reset(buffer, group->groupObjects);
    if (const auto* group = target ? target->GetComponent<Rigidbody2DGroup>() : nullptr)
      return Reset(buffer, group->bodies);
    // The returns above end the work for one buffer only, whereas this throw ends the whole pass.
    throw std::runtime_error(fmt::format(
        "ForceBufferResetForceOfNotSinging on '{}' needs a Rigidbody2DGroup or a CharacterGroup on its target '{}'",
        reset.gameObject().name(), target ? target->name() : std::string("none")));
  });
}

template void engine::ComponentRegistry::Register<ForceBufferResetForceOfNotSinging>();
template void SystemRegistry::Register<ForceBufferResetForceOfNotSinging::Sys>(std::string_view);

}  // namespace kestrune

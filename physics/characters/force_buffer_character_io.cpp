/*
 * Carries data between the characters of a group and a force buffer: one system copies positions
 * and velocities in, the other applies the computed forces and releases the arrays. The read must
 * run before the forces are computed and the write after them. Both match element i to slot i of
 * groupObjects, so the list order has to hold in between.
 */
#include "physics/characters/force_buffer_character_io.h"

#include <algorithm>
#include <glm/common.hpp>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "engine/physics/physics_limits.h"
#include "framework/system/system_registration.h"
#include "physics/forces/force_buffer.h"
#include "physics/forces/force_jobs.h"

namespace kestrune {

namespace {
CharacterGroup* GroupOf(ForceBuffer& buffer) {
  engine::GameObject* target = ForceBufferTargetUtils::GetForceTarget(buffer.gameObject());
  return target ? target->GetComponent<CharacterGroup>() : nullptr;
}
// Null for a missing character or a missing state, so both loops skip either case with one check.
CharacterPhysicsRigidbodyState* StateOf(const engine::Handle<Character>& member) {
  const Character* character = member.get();
  return character ? character->physicsRigidbodyState.get() : nullptr;
}
}  // namespace

void ForceBuffer_ReadFromCharacterGroup::OnUpdate() {
  ForEach<ForceBuffer>([](ForceBuffer& buffer) {
    CharacterGroup* group = GroupOf(buffer);
    if (!group) return;
    // Sized by all slots, gone members included, so that indices keep matching the group.
    buffer.Allocate(static_cast<int>(group->groupObjects.size()));
    for (std::size_t i = 0; i < group->groupObjects.size(); ++i) {
      if (const CharacterPhysicsRigidbodyState* state = StateOf(group->groupObjects[i])) {
        buffer.positions[i] = state->currentPosition;
        buffer.velocities[i] = state->currentVelocity;
      }
    }
  });
}

void ForceBuffer_WriteToCharacterGroup::OnUpdate() {
  ForEach<ForceBuffer>([](ForceBuffer& buffer) {
    CharacterGroup* group = GroupOf(buffer);
    if (!group) return;
    const auto limit = static_cast<float>(engine::PhysicsLimits::kForce.max);
    // The group can change size after the read: with 5 members and 4 forces, the fifth gets none.
    const std::size_t n = std::min(group->groupObjects.size(), buffer.forces.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (CharacterPhysicsRigidbodyState* state = StateOf(group->groupObjects[i])) {
        // Non-finite values are dropped before clamping; the other way round, an infinite force
        // would become the full limit instead of zero.
        const glm::vec2 force = glm::clamp(ForceJobs::FiniteOrZero(buffer.forces[i]), -limit, limit);
        CharacterPhysicsRigidbodyStateUtils::AddForce(*state, force);
      }
    }
    // Reached only for buffers whose target has a character group; for others the early return
    // leaves the arrays alone.
    buffer.Free();
  });
}

template void SystemRegistry::Register<ForceBuffer_ReadFromCharacterGroup>(std::string_view);
template void SystemRegistry::Register<ForceBuffer_WriteToCharacterGroup>(std::string_view);

}  // namespace kestrune

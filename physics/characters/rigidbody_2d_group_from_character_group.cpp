/*
 * Rebuilds a body group from a character group on the same object, following each member from
 * character to rigidbody state to physics object to body.
 */
#include "physics/characters/rigidbody_2d_group_from_character_group.h"

#include "characters/entity/character.h"
#include "characters/entity/character_physics_object.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "physics/bodies/rigidbody_2d_group.h"

namespace kestrune {

void Rigidbody2DGroupFromCharacterGroup::Sys::OnUpdateInstance(Rigidbody2DGroupFromCharacterGroup& source) {
  const char* name = "Rigidbody2DGroupFromCharacterGroup";
  Rigidbody2DGroup& group = RequireRigidbody2DGroup(source, name);
  const auto& members = RequireComponent<CharacterGroup>(source.gameObject(), name).groupObjects;
  // Emptied before refilling, so that bodies of members that have left the group don't linger and
  // repeated updates don't pile up duplicates.
  group.bodies.clear();
  for (const auto& member : members) {
    const Character* character = member.get();
    // Each link may be none; a null at one step carries through to the last, and the member is
    // skipped.
    const CharacterPhysicsRigidbodyState* state = character ? character->physicsRigidbodyState.get() : nullptr;
    const CharacterPhysicsObject* object = state ? state->physicsObject.get() : nullptr;
    if (engine::Rigidbody2D* body = object ? object->physicsRigidbody() : nullptr) group.bodies.emplace_back(body);
  }
}

template void engine::ComponentRegistry::Register<Rigidbody2DGroupFromCharacterGroup>();
template void SystemRegistry::Register<Rigidbody2DGroupFromCharacterGroup::Sys>(std::string_view);

}  // namespace kestrune

/*
 * Drops characters that have left their bounds from the group on the same object, then marks their
 * objects for destruction. The system's one scratch list serves each component in turn.
 */
#include "characters/bounds/character_group_destroy.h"

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/require.h"

namespace kestrune {

void CharacterGroupDestroy::Sys::OnUpdateInstance(CharacterGroupDestroy& destroy) {
  auto& group = RequireComponent<CharacterGroup>(destroy.gameObject(), "CharacterGroupDestroy");
  members.assign(group.groupObjects.begin(), group.groupObjects.end());
  for (const auto& member : members) {
    Character* character = member.get();
    if (!character) continue;
    const BoundsState* bounds = character->outOfScreen.get();
    // A character without a bounds state counts as inside and stays in the group.
    if (!bounds || !bounds->state.isOut) continue;
    CharacterGroupUtils::Remove(group, *character);
    DestroyStateUtils::MarkForDestroy(character->gameObject());
  }
  // Clearing lets go of the handles but keeps the capacity, so the next group refills the list
  // without allocating unless it is larger.
  members.clear();
}

template void engine::ComponentRegistry::Register<CharacterGroupDestroy>();
template void SystemRegistry::Register<CharacterGroupDestroy::Sys>(std::string_view);

}  // namespace kestrune

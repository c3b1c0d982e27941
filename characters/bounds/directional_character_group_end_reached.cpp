/*
 * Finds the characters of a group that have passed the end of a directed range, then lets separate
 * reactions shift, destroy or regroup them. The update system fills a list on the component, the
 * reaction systems read it from the same object, and the cleanup system empties it. Reactions must
 * therefore run after the update and before the cleanup. They leave the list as it is, so several
 * on one object see the same characters.
 */
#include "characters/bounds/directional_character_group_end_reached.h"

#include <cmath>

#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/require.h"
#include "geometry/math/math_utils.h"
#include "scenes/values/float_range_component.h"

namespace kestrune {

void DirectionalCharacterGroupEndReached::DescribeFields(engine::FieldSet<DirectionalCharacterGroupEndReached>& f) {
  f.Add("directionObject", &DirectionalCharacterGroupEndReached::directionObject)
      .Add("groupObject", &DirectionalCharacterGroupEndReached::groupObject);
}
void DirectionalCharacterGroupEndReachedChangeGroup::DescribeFields(
    engine::FieldSet<DirectionalCharacterGroupEndReachedChangeGroup>& f) {
  f.Add("targetGroupObject", &DirectionalCharacterGroupEndReachedChangeGroup::targetGroupObject);
}

namespace {

// Shared by the update and the wrap, so both take the direction and the range from the same
// object.
const engine::GameObject& DirectionObject(const DirectionalCharacterGroupEndReached& endReached) {
  return RequireObject(endReached.directionObject, endReached.gameObject(), "directionObject");
}

glm::vec2 DirectionOf(const engine::GameObject& directionObject) {
  return RequireComponent<Direction2D>(directionObject, "DirectionalCharacterGroupEndReached.directionObject")
      .direction;
}

}  // namespace

// Projects each member's visible position onto the line and lists those whose value is past the
// range's maximum.
void DirectionalCharacterGroupEndReached::UpdateSys::OnUpdateInstance(DirectionalCharacterGroupEndReached& endReached) {
  const engine::GameObject& directionObject = DirectionObject(endReached);
  const glm::vec2 d = DirectionOf(directionObject);
  // The cleanup empties the list each frame; emptying here as well keeps a list that a disabled
  // cleanup left from carrying old characters into this frame.
  endReached.characters_.clear();
  const auto& group = RequireComponent<CharacterGroup>(
      RequireObject(endReached.groupObject, endReached.gameObject(), "groupObject"),
      "DirectionalCharacterGroupEndReached.groupObject");
  const auto* range = directionObject.GetComponent<FloatRangeComponent>();
  // Without a range there is no end to pass, so the list stays empty. The group has already been
  // looked up by then and is needed even in this case.
  if (!range) return;
  const glm::vec3 origin = endReached.transform().position();
  for (const auto& member : group.groupObjects) {
    Character* character = member.get();
    if (!character) continue;
    const float t = MathUtils::GetPositionOnLine({origin.x, origin.y}, d, character->visiblePosition());
    // Strictly greater: a character exactly at the maximum is not listed yet.
    if (t > range->range.max) endReached.characters_.emplace_back(character);
  }
}

void DirectionalCharacterGroupEndReachedWrap::Sys::OnUpdate() {
  ForEach<DirectionalCharacterGroupEndReachedWrap, DirectionalCharacterGroupEndReached>(
      [](DirectionalCharacterGroupEndReachedWrap&, DirectionalCharacterGroupEndReached& endReached) {
        const engine::GameObject& directionObject = DirectionObject(endReached);
        const glm::vec2 d = DirectionOf(directionObject);
        const auto* range = directionObject.GetComponent<FloatRangeComponent>();
        // Returns from the lambda only, so the other objects are still visited.
        if (!range) return;
        // The absolute value keeps the shift pointing backwards even if min and max are swapped.
        // With direction (1, 0) and a range from -5 to 15 the offset is (-20, 0), which takes a
        // character at x = 16 to x = -4.
        const glm::vec2 offset = -d * std::abs(range->range.max - range->range.min);
        for (const auto& listed : endReached.characters()) {
          Character* character = listed.get();
          if (!character) continue;
          // The character's bounds state is handed over along with the body, and may be null when
          // the character has none.
          CharacterPhysicsRigidbodyStateUtils::MoveByOffset(character->bodyState(), character->outOfScreen.get(),
                                                            offset);
        }
      });
}

void DirectionalCharacterGroupEndReachedDestroy::Sys::OnUpdate() {
  ForEach<DirectionalCharacterGroupEndReachedDestroy, DirectionalCharacterGroupEndReached>(
      [](DirectionalCharacterGroupEndReachedDestroy&, DirectionalCharacterGroupEndReached& endReached) {
        // Walks the component's own list, not the group's, because Remove changes the group's list
        // during the loop.
        for (const auto& listed : endReached.characters()) {
          Character* character = listed.get();
          if (!character) continue;
          // The group is asked of the character instead of being read from groupObject, so it
          // leaves the one it belongs to now. A character without a group is still marked for
          // destruction.
          if (CharacterGroup* group = character->group()) CharacterGroupUtils::Remove(*group, *character);
          DestroyStateUtils::MarkForDestroy(character->gameObject());
        }
      });
}

void DirectionalCharacterGroupEndReachedChangeGroup::Sys::OnUpdate() {
  ForEach<DirectionalCharacterGroupEndReachedChangeGroup, DirectionalCharacterGroupEndReached>(
      [](DirectionalCharacterGroupEndReachedChangeGroup& change, DirectionalCharacterGroupEndReached& endReached) {
        // Looked up before the loop, so the target group is required even in frames where no
        // character is listed.
        auto& target = RequireComponent<CharacterGroup>(
            RequireObject(change.targetGroupObject, change.gameObject(), "targetGroupObject"),
            "DirectionalCharacterGroupEndReachedChangeGroup.targetGroupObject");
        for (const auto& listed : endReached.characters())
          if (Character* character = listed.get()) CharacterGroupUtils::ChangeGroup(*character, &target);
      });
}

// Explicit instantiations: they place the registration code for these components and systems in
// this object file, where a caller that sees only the declaration of Register can link to it.
template void engine::ComponentRegistry::Register<DirectionalCharacterGroupEndReached>();
template void engine::ComponentRegistry::Register<DirectionalCharacterGroupEndReachedWrap>();
template void engine::ComponentRegistry::Register<DirectionalCharacterGroupEndReachedDestroy>();
template void engine::ComponentRegistry::Register<DirectionalCharacterGroupEndReachedChangeGroup>();
template void SystemRegistry::Register<DirectionalCharacterGroupEndReached::UpdateSys>(std::string_view);
template void SystemRegistry::Register<DirectionalCharacterGroupEndReached::CleanupSys>(std::string_view);
template void SystemRegistry::Register<DirectionalCharacterGroupEndReachedWrap::Sys>(std::string_view);
template void SystemRegistry::Register<DirectionalCharacterGroupEndReachedDestroy::Sys>(std::string_view);
template void SystemRegistry::Register<DirectionalCharacterGroupEndReachedChangeGroup::Sys>(std::string_view);

}  // namespace kestrune

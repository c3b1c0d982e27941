#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"

namespace kestrune {

class Character;

// A list of characters that is also their parent: a character is in the list of group G
// exactly when its GroupItem names G's object and its transform parent is G's transform.
class CharacterGroup : public AutoSystemData<CharacterGroup> {
  KESTRUNE_COMPONENT(CharacterGroup, AutoSystemData<CharacterGroup>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterGroup>&) {}
  std::vector<engine::Handle<Character>> groupObjects;  // in order of joining
};

struct CharacterGroupUtils {
  // Joins the group (last in its list); nothing for a character that is gone; throws when the
  // character is in a group already.
  static void Add(CharacterGroup& group, Character& character);
  // Leaves the group, the others keeping their order; false when it was no member.
  static bool Remove(CharacterGroup& group, Character& character);
  static void GroupItem(CharacterGroup& group, Character& character);
  static void UngroupItem(CharacterGroup& group, Character& character);
  // Moves the character from its group (if any) to newGroup (if any); nothing when they match.
  static void ChangeGroup(Character& character, CharacterGroup* newGroup);
  static void ChangeGroupObject(Character& character, engine::GameObject* newGroupObject);
  // The radius of the first member; 1 for an empty group.
  static float GetCharacterRadius(const CharacterGroup& group);
  // Whether every member's pointing state shares referenceDirection (none: no member points
  // at a direction); true for an empty group.
  static bool GroupSharesPointingDir(const CharacterGroup& group, std::optional<glm::vec2> referenceDirection);
  // The same with the first member's direction when it points at one, else with none.
  static bool GroupSharesPointingDir(const CharacterGroup& group);
  // The first member that still exists, or null.
  static Character* FirstMember(const CharacterGroup& group);
};

// When a group is enabled, the characters on its object and below (inactive ones too) that it
// does not list yet join it.
class CharacterGroupFindChildrenOnEnableSystem : public ReactiveEnableSystem<CharacterGroup> {
 public:
  void OnEnable(CharacterGroup& group) override;
};

}  // namespace kestrune

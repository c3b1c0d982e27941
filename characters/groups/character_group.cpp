/*
 * Moves characters in and out of groups while keeping three records in step: the group's list, the
 * character's GroupItem and its transform parent. Add and Remove are the complete operations,
 * while GroupItem and UngroupItem handle only the item and the parent and leave the list to their
 * caller. The ChangeGroup forms are built from a Remove followed by an Add. Enabling a group adds
 * the characters found below it, and the remaining functions answer questions about the members.
 */
#include "characters/groups/character_group.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

#include "characters/entity/character.h"
#include "characters/groups/group_filter.h"
#include "characters/groups/group_item.h"
#include "characters/states/character_pointing_state.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/radius.h"
#include "geometry/components/require.h"

namespace kestrune {

namespace {

GroupItem& ItemOf(Character& character) {
  // The handle on the character is tried first and the component lookup second, so a character
  // whose handle is not set still works.
  if (GroupItem* item = character.groupItem.get()) return *item;
  if (GroupItem* item = character.gameObject().GetComponent<GroupItem>()) return *item;
  throw std::runtime_error(fmt::format("Character {} has no GroupItem", character.gameObject().name()));
}

bool Lists(const CharacterGroup& group, const Character& character) {
  return std::any_of(group.groupObjects.begin(), group.groupObjects.end(),
                     [&](const auto& member) { return member.get() == &character; });
}

// Walks the object and everything below it, inactive objects included, in hierarchy order.
void CollectCharacters(const engine::GameObject& object, std::vector<Character*>& out) {
  if (auto* character = object.GetComponent<Character>()) out.push_back(character);
  for (const engine::GameObject* child : object.children()) CollectCharacters(*child, out);
}

}  // namespace

void CharacterGroupUtils::Add(CharacterGroup& group, Character& character) {
  // GroupItem skips a destroyed character; listing it anyway would leave a dead member.
  if (!character.alive()) return;
  // This goes first because it throws when the character already has a group, and the list is then
  // still unchanged.
  GroupItem(group, character);
  group.groupObjects.emplace_back(&character);
}

bool CharacterGroupUtils::Remove(CharacterGroup& group, Character& character) {
  auto& members = group.groupObjects;
  auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.get() == &character; });
  if (it == members.end()) return false;
  // The entry must still be in the list at this point, because UngroupItem throws for a character
  // that is not listed.
  UngroupItem(group, character);
  members.erase(it);
  return true;
}

void CharacterGroupUtils::GroupItem(CharacterGroup& group, Character& character) {
  if (!character.alive()) return;
  // Inside this struct the plain name means the function, so the type needs its namespace.
  kestrune::GroupItem& item = ItemOf(character);
  // Joining the same group twice is refused as well. The test precedes SetParent, so a refused
  // character keeps its parent.
  if (const engine::GameObject* current = item.groupObject.get())
    throw std::runtime_error(fmt::format("Can't add character to group, character {0} already is part of group {1}",
                                         character.gameObject().name(), current->name()));
  character.gameObject().SetParent(&group.gameObject());
  item.groupObject = &group.gameObject();
}

void CharacterGroupUtils::UngroupItem(CharacterGroup& group, Character& character) {
  if (!character.alive()) return;
  if (!Lists(group, character))
    throw std::runtime_error(fmt::format("Can't remove character from groups, character {0} is not part of group {1}",
                                         character.gameObject().name(), group.gameObject().name()));
  // The character moves up one level and becomes a sibling of the group object.
  character.gameObject().SetParent(group.gameObject().parent());
  ItemOf(character).groupObject = nullptr;
}

void CharacterGroupUtils::ChangeGroup(Character& character, CharacterGroup* newGroup) {
  CharacterGroup* old = character.group();
  // Without this return, a character already in the group would leave and rejoin, and so lose its
  // place to become the last member.
  if (old == newGroup) return;
  // The old group has to be left first, since Add throws while the item still names a group.
  if (old) Remove(*old, character);
  if (newGroup) Add(*newGroup, character);
}

// Works like ChangeGroup but starts from objects, comparing them first so that an unchanged object
// needs no CharacterGroup lookup.
void CharacterGroupUtils::ChangeGroupObject(Character& character, engine::GameObject* newGroupObject) {
  engine::GameObject* oldObject = ItemOf(character).groupObject.get();
  if (oldObject == newGroupObject) return;
  const auto groupOn = [](engine::GameObject& object) -> CharacterGroup& {
    if (auto* group = object.GetComponent<CharacterGroup>()) return *group;
    throw std::runtime_error(fmt::format("{} carries no CharacterGroup", object.name()));
  };
  if (oldObject) Remove(groupOn(*oldObject), character);
  if (newGroupObject) Add(groupOn(*newGroupObject), character);
}

float CharacterGroupUtils::GetCharacterRadius(const CharacterGroup& group) {
  const Character* first = FirstMember(group);
  const Radius* radius = first ? first->radiusComponent.get() : nullptr;
  // A first member without a radius component gives 1 too, just like an empty group.
  return radius ? radius->value : 1.0f;
}

bool CharacterGroupUtils::GroupSharesPointingDir(const CharacterGroup& group,
                                                 std::optional<glm::vec2> referenceDirection) {
  for (const auto& member : group.groupObjects) {
    const Character* character = member.get();
    // Empty handles have no say in the result. The first member that differs ends the search.
    if (!character) continue;
    const auto& state = RequireComponent<CharacterPointingState>(character->gameObject(), "GroupSharesPointingDir");
    if (!CharacterPointingStateUtils::SharesPointingDirection(state, referenceDirection)) return false;
  }
  return true;
}

bool CharacterGroupUtils::GroupSharesPointingDir(const CharacterGroup& group) {
  const Character* first = FirstMember(group);
  if (!first) return GroupSharesPointingDir(group, std::nullopt);
  const auto& state = RequireComponent<CharacterPointingState>(first->gameObject(), "GroupSharesPointingDir");
  // The first member sets the direction the whole group is measured against. If it points in any
  // other mode, the group is tested for having no direction at all.
  if (state.pointAtMode == CharacterPointAtMode::Direction) return GroupSharesPointingDir(group, state.pointAtDirection);
  return GroupSharesPointingDir(group, std::nullopt);
}

Character* CharacterGroupUtils::FirstMember(const CharacterGroup& group) {
  return group.groupObjects.empty() ? nullptr : group.groupObjects.front().get();
}

void CharacterGroupFindChildrenOnEnableSystem::OnEnable(CharacterGroup& group) {
  static std::vector<Character*> tempChars;
  tempChars.clear();
  // The characters are collected before any is added, because Add changes their parent and would
  // alter the child lists during the walk.
  CollectCharacters(group.gameObject(), tempChars);
  // Members already listed are skipped because Add would throw for them, so enabling a group again
  // is possible.
  for (Character* character : tempChars)
    if (!Lists(group, *character)) CharacterGroupUtils::Add(group, *character);
  tempChars.clear();
}

// GroupItem and GroupFilter are written entirely in their headers, so they are registered here
// along with the group.
template void engine::ComponentRegistry::Register<GroupItem>();
template void engine::ComponentRegistry::Register<CharacterGroup>();
template void engine::ComponentRegistry::Register<GroupFilter>();
template void SystemRegistry::Register<CharacterGroupFindChildrenOnEnableSystem>(std::string_view);

}  // namespace kestrune

/*
 * Checks that a group's member list, each member's GroupItem and the transform hierarchy stay in
 * agreement while characters join, leave and change groups. Characters spawned with a group object
 * join that group, and the tests then call the group functions and compare members in order,
 * parents and error texts. Refused calls must leave everything as it was. The last test sets
 * pointing modes by hand and asks whether a whole group points the same way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "characters/groups/group_item.h"
#include "characters/states/character_pointing_state.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

class CharacterGroups : public testing::CharacterFixture {
 protected:
  // Every listed member names the group in its GroupItem and hangs below the group's transform.
  static void ExpectInvariant(const CharacterGroup& group) {
    // Goes from the list to the members only: a character whose GroupItem names the group but
    // which is not listed goes unnoticed here.
    for (const auto& member : group.groupObjects) {
      ASSERT_NE(member.get(), nullptr);
      EXPECT_EQ(member->groupItem->groupObject.get(), &group.gameObject());
      EXPECT_EQ(member->gameObject().parent(), &group.gameObject());
    }
  }
  // Keeps the list's order, so comparing the result also checks the order of members.
  static std::vector<const Character*> Members(const CharacterGroup& group) {
    std::vector<const Character*> out;
    for (const auto& member : group.groupObjects) out.push_back(member.get());
    return out;
  }
  // Gives an empty string when nothing was thrown, so a comparison with an expected message fails
  // in that case too.
  static std::string ErrorOf(auto&& action) {
    try {
      action();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(CharacterGroups, AddSkipsACharacterThatIsGone) {
  auto& group = Make("Group").AddComponent<CharacterGroup>();
  Character& gone = Spawn({0, 0});
  engine::DestroyImmediate(gone.gameObject());
  // Adding a destroyed character is passed over without an error, and removing it just reports
  // false.
  CharacterGroupUtils::Add(group, gone);
  EXPECT_TRUE(group.groupObjects.empty());
  EXPECT_FALSE(CharacterGroupUtils::Remove(group, gone));
}

TEST_F(CharacterGroups, RemoveKeepsOrderAndAddAppends) {
  engine::GameObject& groupObject = Make("Group");
  auto& group = groupObject.AddComponent<CharacterGroup>();
  Character& a = Spawn({0, 0}, &groupObject);
  Character& b = Spawn({1, 0}, &groupObject);
  Character& c = Spawn({2, 0}, &groupObject);
  Character& d = Spawn({3, 0}, &groupObject);
  ExpectInvariant(group);

  EXPECT_TRUE(CharacterGroupUtils::Remove(group, b));
  // The gap closes without reordering: a, b, c, d becomes a, c, d.
  EXPECT_EQ(Members(group), (std::vector<const Character*>{&a, &c, &d}));
  EXPECT_EQ(b.groupItem->groupObject.get(), nullptr);
  // A remove-and-add would move c to the end and give a, d, c.
  CharacterGroupUtils::ChangeGroup(c, &group);  // its own group: no remove-and-add
  EXPECT_EQ(Members(group), (std::vector<const Character*>{&a, &c, &d}));
  CharacterGroupUtils::Add(group, b);
  // The same holds for the variant that takes an object: a keeps its first place, and b, added
  // again just before, comes last.
  CharacterGroupUtils::ChangeGroupObject(a, &groupObject);
  EXPECT_EQ(Members(group), (std::vector<const Character*>{&a, &c, &d, &b}));
  ExpectInvariant(group);
}

TEST_F(CharacterGroups, LeavingReparentsToTheGroupsOwnParent) {
  engine::GameObject& outer = Make("Outer");
  engine::GameObject& nested = engine::GameObject::Create("Nested", outer);
  engine::GameObject& atRoot = Make("AtRoot");
  struct Case {
    engine::GameObject* groupObject;
    // Null for a group at the root of the scene, whose members then end up at the root themselves.
    engine::GameObject* expectedParent;
  };
  for (const Case& test : {Case{&nested, &outer}, Case{&atRoot, nullptr}}) {
    SCOPED_TRACE(test.groupObject->name());
    auto& group = test.groupObject->AddComponent<CharacterGroup>();
    Character& removed = Spawn({0, 0}, test.groupObject);
    Character& changed = Spawn({0, 0}, test.groupObject);
    // Both ways out of a group are covered: removing the character, and changing its group to
    // none.
    CharacterGroupUtils::Remove(group, removed);
    CharacterGroupUtils::ChangeGroup(changed, nullptr);
    for (Character* character : {&removed, &changed}) {
      EXPECT_EQ(character->gameObject().parent(), test.expectedParent);
      // Losing the group must not take the character out of its scene, even when it is left
      // without a parent.
      EXPECT_EQ(&character->gameObject().scene(), scene);
    }
    EXPECT_TRUE(group.groupObjects.empty());
  }
}

TEST_F(CharacterGroups, DoubleMembershipIsRefusedAndChangesNothing) {
  engine::GameObject& aObject = Make("A");
  engine::GameObject& bObject = Make("B");
  auto& a = aObject.AddComponent<CharacterGroup>();
  auto& b = bObject.AddComponent<CharacterGroup>();
  Character& x = Spawn({0, 0}, &aObject);
  const std::string expected =
      "Can't add character to group, character " + x.gameObject().name() + " already is part of group A";
  EXPECT_EQ(ErrorOf([&] { CharacterGroupUtils::Add(b, x); }), expected);
  // Adding to the group it is already in is refused just the same, so Add cannot be used to move a
  // member to the end of the list.
  EXPECT_EQ(ErrorOf([&] { CharacterGroupUtils::Add(a, x); }), expected);
  EXPECT_TRUE(b.groupObjects.empty());
  EXPECT_EQ(Members(a), (std::vector<const Character*>{&x}));
  ExpectInvariant(a);
}

// The list and the GroupItem disagree: the item names A, but A's list lost the character.
TEST_F(CharacterGroups, ListAndGroupItemDisagreeingIsReported) {
  engine::GameObject& aObject = Make("A");
  engine::GameObject& bObject = Make("B");
  auto& a = aObject.AddComponent<CharacterGroup>();
  auto& b = bObject.AddComponent<CharacterGroup>();
  Character& x = Spawn({0, 0}, &aObject);
  // Only the list is emptied; the GroupItem and the parent still point to A.
  a.groupObjects.clear();

  // Remove answers false for a character not in the list, while UngroupItem treats the same
  // situation as an error.
  EXPECT_FALSE(CharacterGroupUtils::Remove(a, x));
  EXPECT_EQ(ErrorOf([&] { CharacterGroupUtils::UngroupItem(a, x); }),
            "Can't remove character from groups, character " + x.gameObject().name() + " is not part of group A");
  // The text is the one Add gives for double membership: the character could not be taken out of
  // A, so joining B is refused.
  EXPECT_NE(ErrorOf([&] { CharacterGroupUtils::ChangeGroup(x, &b); }).find("already is part of group A"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] { CharacterGroupUtils::ChangeGroupObject(x, &bObject); }).find("already is part of group A"),
            std::string::npos);
  EXPECT_TRUE(b.groupObjects.empty());
  // After all these failed calls the character still hangs below A and still names it.
  EXPECT_EQ(x.gameObject().parent(), &aObject);
  EXPECT_EQ(x.groupItem->groupObject.get(), &aObject);
}

TEST_F(CharacterGroups, ChangeGroupObjectNeedsAGroupOnTheObject) {
  engine::GameObject& aObject = Make("A");
  aObject.AddComponent<CharacterGroup>();
  engine::GameObject& plain = Make("Plain");
  Character& x = Spawn({0, 0}, &aObject);
  // The error has to name the object that lacks the group, not just the character.
  EXPECT_NE(ErrorOf([&] { CharacterGroupUtils::ChangeGroupObject(x, &plain); }).find("Plain"), std::string::npos);
}

TEST_F(CharacterGroups, GroupSharesPointingDir) {
  using Mode = CharacterPointAtMode;
  struct Member {
    Mode mode;
    glm::vec2 direction{0.0f};
  };
  struct Case {
    const char* name;
    std::vector<Member> members;
    bool useReference;
    std::optional<glm::vec2> reference;
    bool expected;
  };
  const glm::vec2 right{1, 0};
  // 0.0174533 is one degree in radians, so these two vectors lie on either side of the tolerance
  // of one degree.
  const glm::vec2 halfDegree{std::cos(0.5f * 0.0174533f), std::sin(0.5f * 0.0174533f)};
  const glm::vec2 twoDegrees{std::cos(2 * 0.0174533f), std::sin(2 * 0.0174533f)};
  // Without a reference the first member sets the rule: if it points in a direction the others
  // must share it, otherwise none may point in one. Length does not count, as 3 times halfDegree
  // and the pair {0, 2} and {0, 0.5} show. With a reference it is not enough that members agree
  // with each other: two pointing right fail against {0, 1}.
  const Case cases[] = {
      {"empty", {}, false, {}, true},
      {"empty, with a reference", {}, true, right, true},
      {"all at targets or nothing", {{Mode::Target}, {Mode::NotPointing}, {Mode::Target}}, false, {}, true},
      {"all within a degree of the first", {{Mode::Direction, right}, {Mode::Direction, 3.0f * halfDegree}}, false, {}, true},
      {"one two degrees off", {{Mode::Direction, right}, {Mode::Direction, twoDegrees}}, false, {}, false},
      {"first at a direction, another at a target", {{Mode::Direction, right}, {Mode::Target}}, false, {}, false},
      {"first at a target, another at a direction", {{Mode::Target}, {Mode::Direction, right}}, false, {}, false},
      {"reference none, none at a direction", {{Mode::Target}, {Mode::NotPointing}}, true, std::nullopt, true},
      {"reference none, one at a direction", {{Mode::NotPointing}, {Mode::Direction, right}}, true, std::nullopt, false},
      {"reference shared by all", {{Mode::Direction, {0, 2}}, {Mode::Direction, {0, 0.5f}}}, true, glm::vec2{0, 1}, true},
      {"reference shared by none", {{Mode::Direction, right}, {Mode::Direction, right}}, true, glm::vec2{0, 1}, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    engine::GameObject& groupObject = Make(test.name);
    auto& group = groupObject.AddComponent<CharacterGroup>();
    for (const Member& m : test.members) {
      // Spawned kids bring their pointing state along. The assertion stops the test before a
      // missing one is written to.
      auto* state = Spawn({0, 0}, &groupObject).gameObject().GetComponent<CharacterPointingState>();
      ASSERT_NE(state, nullptr);
      state->pointAtMode = m.mode;
      state->pointAtDirection = m.direction;
    }
    // Leaving the reference out is not the same as passing an empty one: the first compares with
    // the first member, the second demands that no member points in a direction.
    const bool shares = test.useReference ? CharacterGroupUtils::GroupSharesPointingDir(group, test.reference)
                                          : CharacterGroupUtils::GroupSharesPointingDir(group);
    EXPECT_EQ(shares, test.expected);
  }
}

}  // namespace
}  // namespace kestrune

/*
 * Tests what becomes of character group members that leave their bounds or pass the end of a
 * directed range: they are removed, wrapped or moved to another group. The fixtures spawn kids
 * into a group, and most tests set the out flags or positions by hand, run one system's update
 * directly and then read the member list, parents, positions and destroy marks. The end-reached
 * tests depend on order: an update fills the list of kids past the end, the reactions act on that
 * list, and a cleanup empties it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation_sound/animation/sprite_animation_rendering.h"
#include "characters/bounds/character_group_destroy.h"
#include "characters/bounds/character_group_wrap.h"
#include "characters/bounds/directional_character_group_end_reached.h"
#include "characters/groups/group_item.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/platform/log.h"
#include "framework/instantiation/destroy_state.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "scenes/values/float_range_component.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

// An empty group under a holder object. A removed kid goes to the group's own parent, and the
// holder lets the tests recognise that parent.
class GroupBoundaryReactions : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    holder = &Make("Holder");
    groupObject = &engine::GameObject::Create("Group", *holder);
    group = &groupObject->AddComponent<CharacterGroup>();
  }
  // Kids of the group at these points; out marks which of them read as out of their bounds.
  std::vector<Character*> Kids(const std::vector<glm::vec2>& points, const std::vector<bool>& out = {}) {
    std::vector<Character*> kids;
    for (std::size_t i = 0; i < points.size(); ++i) {
      Character& kid = Spawn(points[i], groupObject);
      // A flag list shorter than the points leaves the remaining kids inside, so Kids({{0, 0}})
      // gives one kid that is not out. Writing the flag straight into the state means no bounds
      // update has to run first.
      kid.outOfScreen->state.isOut = i < out.size() && out[i];
      kids.push_back(&kid);
    }
    return kids;
  }
  std::vector<Character*> Members() const {
    std::vector<Character*> out;
    for (const auto& member : group->groupObjects) out.push_back(member.get());
    return out;
  }
  // A kid without a DestroyState counts as unmarked.
  static bool Marked(const Character& kid) {
    const auto* state = kid.GetComponent<DestroyState>();
    return state && state->willBeDestroyed;
  }

  engine::GameObject* holder = nullptr;
  engine::GameObject* groupObject = nullptr;
  CharacterGroup* group = nullptr;
};

// Out members next to each other are all removed: walking the live list while removing from it
// would skip the member after each removed one.
TEST_F(GroupBoundaryReactions, GroupDestroyRemovesEveryOutMemberAndMarksIt) {
  groupObject->AddComponent<CharacterGroupDestroy>();
  const auto kids = Kids({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {true, true, false, true, true});
  // Only this system runs, so the removed kids are marked but not yet released, and their parent
  // and group link can still be read below.
  CharacterGroupDestroy::Sys().OnUpdate();
  EXPECT_EQ(Members(), (std::vector<Character*>{kids[2]}));
  for (std::size_t i = 0; i < kids.size(); ++i) {
    SCOPED_TRACE(i);
    const bool out = i != 2;
    EXPECT_EQ(Marked(*kids[i]), out);
    EXPECT_EQ(kids[i]->gameObject().parent(), out ? holder : groupObject);
    EXPECT_EQ(kids[i]->groupItem->groupObject.get(), out ? nullptr : groupObject);
  }
}

// In the running frame: the bounds update finds the kid out, the next frame's reaction removes
// it and the end of that frame returns it to its pool.
TEST_F(GroupBoundaryReactions, GroupDestroyInTheFrameReleasesTheKidThatLeft) {
  groupObject->AddComponent<CharacterGroupDestroy>();
  auto& container = Make("Screen").AddComponent<WorldRectangle>();
  container.rect = {0, 0, 10, 10};
  const auto kids = Kids({{5, 5}, {30, 5}});
  for (Character* kid : kids) kid->outOfScreen->containerBounds = &container;
  RunFrames(2);
  EXPECT_EQ(Members(), (std::vector<Character*>{kids[0]}));
  EXPECT_TRUE(kids[0]->gameObject().activeInHierarchy());
  EXPECT_FALSE(kids[1]->gameObject().activeInHierarchy());
}

// Adds a wrap on an object of its own, which reaches its 10 x 10 rectangle and the group through
// references.
class GroupWrap : public GroupBoundaryReactions {
 protected:
  void SetUp() override {
    GroupBoundaryReactions::SetUp();
    engine::GameObject& rectObject = Make("WrapRect");
    rect = &rectObject.AddComponent<WorldRectangle>();
    rect->rect = {0, 0, 10, 10};  // centre (5, 5)
    wrap = &Make("Wrap").AddComponent<CharacterGroupWrap>();
    wrap->wrapRectangleObject = &rectObject;
    wrap->targetGroupObject = groupObject;
  }
  WorldRectangle* rect = nullptr;
  CharacterGroupWrap* wrap = nullptr;
};

// On each wrapped axis the distance from the rectangle's centre is divided by its size, rounded,
// and that many sizes are taken off. From x = 47: (47 − 5) / 10 = 4.2 rounds to 4, so the kid
// lands on 47 − 40 = 7. Exact halves go to the even number: 0.5 gives 0 and 1.5 gives 2.
TEST_F(GroupWrap, MovesOutMembersByWholeRectangleSizes) {
  struct Case {
    const char* name;
    glm::vec2 from;
    bool doWrapX, doWrapY;
    glm::vec2 to;  // from: not wrapped
  };
  const Case cases[] = {
      {"half a width right rounds to 0", {10, 5}, true, true, {10, 5}},
      {"1.5 widths right rounds to 2", {20, 5}, true, true, {0, 5}},
      {"left side", {-7, 5}, true, true, {3, 5}},
      {"far right by whole widths", {47, 5}, true, true, {7, 5}},
      {"both axes", {17, -8}, true, true, {7, 2}},
      {"x off: out only sideways", {17, 5}, false, true, {17, 5}},
      {"y off: x still wraps", {17, -8}, true, false, {7, -8}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    wrap->doWrapX = test.doWrapX;
    wrap->doWrapY = test.doWrapY;
    Character& kid = *Kids({test.from}, {true})[0];
    Character& inside = *Kids({{6, 6}}, {false})[0];
    CharacterGroupWrap::Sys().OnUpdate();
    EXPECT_EQ(kid.visiblePosition(), test.to);
    EXPECT_EQ(kid.physicsPosition(), test.to);
    EXPECT_EQ(inside.visiblePosition(), glm::vec2(6, 6));
    const bool moved = test.to != test.from;
    // The list holds the kids moved by this pass alone: the case with x off follows one that moved
    // a kid and still expects it empty.
    ASSERT_EQ(wrap->wrapped.size(), moved ? 1u : 0u);
    if (moved) {
      EXPECT_EQ(wrap->wrapped[0].get(), &kid);
    }
    // Both kids leave the group so that the next case's pass sees just its own two.
    CharacterGroupUtils::Remove(*group, kid);
    CharacterGroupUtils::Remove(*group, inside);
  }
}

// x = 20 is 1.5 widths from the centre, which rounds to 2, so both runs land on x = 0. Only the
// velocity differs: resetOnWrap zeroes it, a plain shift carries (2, 1) over.
TEST_F(GroupWrap, ResetOnWrapClearsTheVelocityAndShiftingKeepsIt) {
  for (const bool reset : {true, false}) {
    SCOPED_TRACE(reset);
    wrap->resetOnWrap = reset;
    Character& kid = *Kids({{20, 5}}, {true})[0];
    CharacterPhysicsRigidbodyStateUtils::SetPhysicsVelocity(kid.bodyState(), {2, 1});
    CharacterGroupWrap::Sys().OnUpdate();
    EXPECT_EQ(kid.visiblePosition(), glm::vec2(0, 5));
    EXPECT_EQ(kid.physicsVelocity(), reset ? glm::vec2(0, 0) : glm::vec2(2, 1));
    // The bounds state was reset without edges, so the kid is not seen leaving again.
    EXPECT_FALSE(kid.outOfScreen->state.hasLeft());
    CharacterGroupUtils::Remove(*group, kid);
  }
}

// A width of 0 gives no cell to divide by on x. The whole wrap is then skipped, y included: the
// kid is two heights off at y = 25 and still stays there.
TEST_F(GroupWrap, ZeroSizeRectangleWrapsNothingAndWarnsOnce) {
  rect->rect = {0, 0, 0, 10};
  Character& kid = *Kids({{20, 25}}, {true})[0];
  engine::LogCapture log;
  CharacterGroupWrap::Sys().OnUpdate();
  CharacterGroupWrap::Sys().OnUpdate();
  EXPECT_EQ(kid.visiblePosition(), glm::vec2(20, 25));
  EXPECT_TRUE(wrap->wrapped.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "WrapRect"));
  // Only an axis that is wrapped needs a size.
  wrap->doWrapX = false;
  CharacterGroupWrap::Sys().OnUpdate();
  // (25 − 5) / 10 = 2 heights, so y goes from 25 to 5 while x keeps its 20.
  EXPECT_EQ(kid.visiblePosition(), glm::vec2(20, 5));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// Hiding switches off rendering and collision and zeroes the velocity; showing brings the first
// two back.
TEST_F(GroupBoundaryReactions, SetVisibleHidesSpriteAndCollisionAndStopsTheBody) {
  Character& kid = *Kids({{0, 0}})[0];
  CharacterPhysicsRigidbodyStateUtils::SetPhysicsVelocity(kid.bodyState(), {3, 0});
  const SpriteAnimationRendering* rendering = kid.animationPlayer->renderingComponent.get();
  ASSERT_NE(rendering, nullptr);
  CharacterGroupWrapUtils::SetVisible(kid, false);
  EXPECT_FALSE(rendering->isRenderingEnabled);
  EXPECT_FALSE(kid.bodyState().collisionEnabled);
  EXPECT_EQ(kid.physicsVelocity(), glm::vec2(0, 0));
  CharacterGroupWrapUtils::SetVisible(kid, true);
  EXPECT_TRUE(rendering->isRenderingEnabled);
  EXPECT_TRUE(kid.bodyState().collisionEnabled);
}

class EndReached : public GroupBoundaryReactions {
 protected:
  void SetUp() override {
    GroupBoundaryReactions::SetUp();
    directionObject = &Make("Direction");
    directionObject->AddComponent<Direction2D>().direction = {2, 0};  // not a unit vector
    range = &directionObject->AddComponent<FloatRangeComponent>();
    range->range = {0, 10};
    endObject = &Make("End");
    endObject->transform().SetPosition({1, 0, 0});
    endReached = &endObject->AddComponent<DirectionalCharacterGroupEndReached>();
    endReached->directionObject = directionObject;
    endReached->groupObject = groupObject;
    // t = 2 × (x − 1): 8, 11, 12 against the end at 10.
    kids = Kids({{5, 0}, {6.5f, 3}, {7, -2}});
  }
  std::vector<Character*> Listed() const {
    std::vector<Character*> out;
    for (const auto& c : endReached->characters()) out.push_back(c.get());
    return out;
  }

  engine::GameObject* directionObject = nullptr;
  FloatRangeComponent* range = nullptr;
  engine::GameObject* endObject = nullptr;
  DirectionalCharacterGroupEndReached* endReached = nullptr;
  std::vector<Character*> kids;
};

TEST_F(EndReached, ListsMembersPastTheScaledEndUntilCleanup) {
  DirectionalCharacterGroupEndReached::UpdateSys().OnUpdate();
  EXPECT_EQ(Listed(), (std::vector<Character*>{kids[1], kids[2]}));
  DirectionalCharacterGroupEndReached::CleanupSys().OnUpdate();
  EXPECT_TRUE(Listed().empty());
  // The kids have not moved, so the empty list that follows comes from the missing range alone.
  engine::DestroyImmediate(*range);
  DirectionalCharacterGroupEndReached::UpdateSys().OnUpdate();
  EXPECT_TRUE(Listed().empty());
}

// The shift is the direction times the range length, (2, 0) × 10 = 20 units back, so x = 5 becomes
// −15 and 6.5 becomes −13.5. The length is taken without its sign, or the reversed range would
// push the kids forward.
TEST_F(EndReached, WrapShiftsBackByTheScaledRangeLengthKeepingVelocity) {
  range->range = {4, -6};  // length 10 either way round
  endObject->AddComponent<DirectionalCharacterGroupEndReachedWrap>();
  CharacterPhysicsRigidbodyStateUtils::SetPhysicsVelocity(kids[1]->bodyState(), {1, 0});
  DirectionalCharacterGroupEndReached::UpdateSys().OnUpdate();  // max −6: every kid is past it
  ASSERT_EQ(Listed().size(), 3u);
  engine::DestroyImmediate(kids[2]->gameObject());  // a listed kid that is gone is passed over
  DirectionalCharacterGroupEndReachedWrap::Sys().OnUpdate();
  EXPECT_EQ(kids[0]->visiblePosition(), glm::vec2(-15, 0));
  EXPECT_EQ(kids[1]->visiblePosition(), glm::vec2(-13.5f, 3));
  EXPECT_EQ(kids[1]->physicsPosition(), glm::vec2(-13.5f, 3));
  EXPECT_EQ(kids[1]->physicsVelocity(), glm::vec2(1, 0));
}

// Each reaction works from the list, so an update has to run just before it. Destroy takes kids 1
// and 2, at t = 11 and 12; kid 0, at 8, stays in the group.
TEST_F(EndReached, DestroyAndChangeGroupTakeTheListedOnes) {
  endObject->AddComponent<DirectionalCharacterGroupEndReachedDestroy>();
  DirectionalCharacterGroupEndReached::UpdateSys().OnUpdate();
  DirectionalCharacterGroupEndReachedDestroy::Sys().OnUpdate();
  EXPECT_EQ(Members(), (std::vector<Character*>{kids[0]}));
  EXPECT_EQ((std::vector<bool>{Marked(*kids[0]), Marked(*kids[1]), Marked(*kids[2])}),
            (std::vector<bool>{false, true, true}));

  engine::GameObject& otherObject = Make("Other");
  auto& other = otherObject.AddComponent<CharacterGroup>();
  engine::DestroyImmediate(*endObject->GetComponent<DirectionalCharacterGroupEndReachedDestroy>());
  endObject->AddComponent<DirectionalCharacterGroupEndReachedChangeGroup>().targetGroupObject = &otherObject;
  // t = 2 × (9 − 1) = 16 is past the end at 10, so the next update lists this kid.
  kids[0]->SetVisiblePosition({9, 0});
  DirectionalCharacterGroupEndReached::UpdateSys().OnUpdate();
  DirectionalCharacterGroupEndReachedChangeGroup::Sys().OnUpdate();
  EXPECT_TRUE(group->groupObjects.empty());
  ASSERT_EQ(other.groupObjects.size(), 1u);
  EXPECT_EQ(other.groupObjects[0].get(), kids[0]);
  EXPECT_EQ(kids[0]->gameObject().parent(), &otherObject);
}

}  // namespace
}  // namespace kestrune

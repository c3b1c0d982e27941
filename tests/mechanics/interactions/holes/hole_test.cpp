#include "mechanics/interactions/holes/hole.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/states/character_state_manager.h"
#include "mechanics/interactions/holes/force_to_hole.h"
#include "physics/forces/force_buffer.h"
#include "tests/mechanics/interactions/holes/hole_fixture.h"

namespace kestrune {
namespace {

using HoleTest = testing::HoleFixture;

// Kids walking from outside the hole's rim tumble in once they reach it: each is counted as it
// starts and as its fall ends, leaves its group and is destroyed, and the count of ended falls
// finishes the scene. A kid walking away never falls.
TEST_F(HoleTest, WalkingKidsFallInAndTheirCountFinishesTheScene) {
  const std::vector<Character*> kids = Kids({{3, 0}, {-2.5f, 1.5f}, {0, -4}}, true);
  for (const Character* c : kids) ASSERT_TRUE(Dynamic(*c)) << "the spawned kid's body must be able to touch the hole";
  WalkToHole(*kids[0], 2);
  WalkToHole(*kids[1], 2);
  WalkToHole(*kids[2], -2);
  const engine::Handle<Character> away(kids[2]);
  RunFrames(6);
  EXPECT_EQ(started->value, 0) << "still outside the rim";
  for (const Character* c : kids) EXPECT_FALSE(Falling(*c));
  int frames = 0;
  while (!done->isTrue && frames < 24 * 20) {
    RunFrames(1);
    ++frames;
  }
  EXPECT_TRUE(done->isTrue) << "after " << frames << " frames: " << started->value << " started, " << ended->value
                           << " ended";
  EXPECT_EQ(started->value, 2);
  EXPECT_EQ(ended->value, 2);
  ASSERT_EQ(group->groupObjects.size(), 1u);
  EXPECT_EQ(group->groupObjects[0].get(), away.get());
  EXPECT_TRUE(holeComponent->startFallCharacters.empty() && holeComponent->endFallCharacters.empty())
      << "the lists hold a character for one frame";
  RunFrames(2);
  EXPECT_EQ(ended->value, 2) << "each fall is counted once";
  ASSERT_TRUE(away.get());
  EXPECT_FALSE(Falling(away.ref()));
}

// Both writers of the fall permission on one group, with a kid standing on the hole on each
// side and the to-hole force pointing at the right one. In each physics step FallInHoleEnabled
// writes first, the passive fall reads right after it, and the force's permission is written
// later in the step: each flag ends the step as the force left it, yet the fall sees the group
// flag's value. With the group flag switched off the force decides.
TEST_F(HoleTest, TheGroupFlagWinsOverTheForcesPermission) {
  const std::vector<Character*> kids = Kids({{0.85f, 0}, {-0.85f, 0}}, false);
  Character& pointedAt = *kids[0];
  Character& other = *kids[1];
  groupObject->AddComponent<ForceBuffer>();
  auto& force = groupObject->AddComponent<ForceBufferForce_ToHole>();
  force.pushForceMultiplier = 1;
  force.inputAngles = {0};
  groupObject->AddComponent<FallInHoleEnabledFromForce>();
  auto& flag = Make("Flag").AddComponent<FallInHoleEnabled>();
  flag.targetGroupObject = groupObject;

  flag.fallEnabled = false;
  RunFrames(12);
  EXPECT_FALSE(Falling(pointedAt)) << "the group flag forbids, though the force allows";
  ASSERT_EQ(started->value, 0);
  EXPECT_FALSE(Falling(other));
  EXPECT_TRUE(pointedAt.stateManager->fallInHoleEnabled) << "the force writes last in the step";
  EXPECT_FALSE(other.stateManager->fallInHoleEnabled);

  // The pointed-at kid falls and is gone; the other is reached through its handle.
  const engine::Handle<Character> otherKid(&other);
  flag.SetEnabled(false);
  RunFrames(12);
  EXPECT_EQ(started->value, 1) << "the force alone decides";
  ASSERT_TRUE(otherKid.get());
  EXPECT_FALSE(Falling(otherKid.ref()));

  flag.SetEnabled(true);
  flag.fallEnabled = true;
  RunFrames(12);
  EXPECT_EQ(started->value, 2) << "the group flag allows, though the force forbids";
}

}  // namespace
}  // namespace kestrune

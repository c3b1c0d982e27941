#include "mechanics/interactions/holes/hole.h"

#include <gtest/gtest.h>

#include "characters/groups/character_group.h"
#include "characters/states/character_state_manager.h"
#include "engine/physics/circle_collider_2d.h"
#include "geometry/components/shapes/radius.h"
#include "mechanics/interactions/holes/character_state_jump_into_hole.h"
#include "scenes/values/int_value.h"
#include "mechanics/interactions/holes/force_to_hole.h"
#include "physics/forces/force_buffer.h"
#include "tests/physics/characters/physics_characters_fixture.h"

namespace kestrune {
namespace {

// A hole at the origin with its fall counters, and kids of one group standing on it.
class HoleTest : public testing::PhysicsCharactersFixture {
 protected:
  void SetUp() override {
    PhysicsCharactersFixture::SetUp();
    UseKidAnimations();
    manager->resources.fallingFallPassiveAnims = {KidAnimation("fall")};
    hole = &Make("Hole");
    auto& circle = hole->AddComponent<engine::CircleCollider2D>();
    circle.radius = 0.9f;
    circle.isTrigger = true;
    hole->AddComponent<Radius>().value = 1.1f;
    holeComponent = &hole->AddComponent<Hole>();
    holeComponent->physicsCollider = &circle;
    started = &Counter("Started", HoleFallCountToIntValue::Mode::StartFall);
    ended = &Counter("Ended", HoleFallCountToIntValue::Mode::EndFall);
    groupObject = &Make("Kids");
    group = &groupObject->AddComponent<CharacterGroup>();
  }
  IntValue& Counter(const char* name, HoleFallCountToIntValue::Mode mode) {
    engine::GameObject& o = Make(name);
    auto& count = o.AddComponent<HoleFallCountToIntValue>();
    count.holeObject = hole;
    count.mode = mode;
    return o.AddComponent<IntValue>();
  }
  Character& Kid(glm::vec2 at, bool mayFall) {
    Character& c = Spawn(at, groupObject);
    CharacterGroupUtils::Add(*group, c);
    c.stateManager->fallInHoleEnabled = mayFall;
    return c;
  }

  engine::GameObject* hole = nullptr;
  Hole* holeComponent = nullptr;
  IntValue* started = nullptr;
  IntValue* ended = nullptr;
  engine::GameObject* groupObject = nullptr;
  CharacterGroup* group = nullptr;
};

// A kid on the hole that may fall tumbles in: counted once as it starts and once as its fall
// ends, then it is gone from its group; one that may not stays.
TEST_F(HoleTest, KidsOnTheHoleFallInAndAreCounted) {
  Character& faller = Kid({0.3f, 0}, true);
  Character& stayer = Kid({-0.3f, 0.2f}, false);
  RunFrames(6);
  EXPECT_EQ(started->value, 1);
  EXPECT_TRUE(faller.animationFsm->IsInState<CharacterStateJumpIntoHole>());
  EXPECT_FALSE(stayer.animationFsm->IsInState<CharacterStateJumpIntoHole>());
  RunFrames(240);
  EXPECT_EQ(started->value, 1);
  EXPECT_EQ(ended->value, 1);
  EXPECT_EQ(group->groupObjects.size(), 1u);
  EXPECT_TRUE(holeComponent->startFallCharacters.empty()) << "the lists hold a character for one frame";
}

// Both permission writers on one group, the to-hole force pointing at the kid: FallInHoleEnabled
// runs first in each physics step, just before the passive fall, so its value is the one the fall
// reads; the force's permission, written later in the step, is overwritten before it is read.
// Without the group flag the force decides: pointing away, nobody falls; at the kid, it falls.
TEST_F(HoleTest, TheGroupFlagWinsOverTheForcesPermission) {
  Character& kid = Kid({0.4f, 0}, false);
  groupObject->AddComponent<ForceBuffer>();
  auto& force = groupObject->AddComponent<ForceBufferForce_ToHole>();
  force.inputAngles = {0};
  force.pushForceMultiplier = 1;
  groupObject->AddComponent<FallInHoleEnabledFromForce>();
  auto& flag = Make("NoFalling").AddComponent<FallInHoleEnabled>();
  flag.targetGroupObject = groupObject;
  flag.fallEnabled = false;
  RunFrames(30);
  EXPECT_EQ(started->value, 0);
  flag.SetEnabled(false);
  force.inputAngles = {180};
  RunFrames(30);
  EXPECT_EQ(started->value, 0) << "pointing away";
  force.inputAngles = {10};
  RunFrames(10);
  EXPECT_EQ(started->value, 1);
  EXPECT_TRUE(kid.animationFsm->IsInState<CharacterStateJumpIntoHole>());
}

}  // namespace
}  // namespace kestrune

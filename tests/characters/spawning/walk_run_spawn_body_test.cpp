/*
 * Checks that spawn settings reach the kids' physics bodies: size, collision flags, layer and
 * position. Settings are added to the fixture's settings object, Init applies them to the three
 * kids, and the body state is read straight after with no frame run.
 */
#include <gtest/gtest.h>

#include "characters/states/character_state_manager.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/platform/random.h"
#include "geometry/components/shapes/radius.h"
#include "tests/characters/spawning/walk_run_spawn_fixture.h"

namespace kestrune {
namespace {

// The collision circle is the radius plus the kid's own random offset, whichever comes last.
TEST_F(WalkRunSpawnSettings, RadiusAndItsRandomizationReachTheCollisionCircle) {
  Add<CharacterSpawnSetting_RandomRadius>().radiusRandomness = 0.25f;
  Add<CharacterSpawnSetting_Radius>().radius = 1.5f;
  // Seeded right before Init, so that the replay below draws the same values, one for each kid in
  // the order of kids.
  engine::Random::InitState(99);
  Init();
  engine::Rng replay(99);
  for (const Character* kid : kids) {
    const float m = replay.Range(-0.25f, 0.25f);
    EXPECT_FLOAT_EQ(kid->radiusComponent.ref().value, 1.5f);
    EXPECT_FLOAT_EQ(kid->bodyState().randomRadiusMultiplier, m);
    ASSERT_TRUE(kid->HasBody());
    EXPECT_NEAR(kid->bodyState().physicsObject->effectorTriggerPhysicsObj->radius.get(), 1.5f + m, 1e-5f);
  }
}

TEST_F(WalkRunSpawnSettings, BodySettingsReachTheBodyState) {
  Add<CharacterSpawnSetting_IsKinematic>();
  Add<CharacterSpawnSetting_PhysicsLayer>().physicsLayer = CharacterPhysicsLayer::Layer3;
  Add<CharacterSpawnSetting_DisablePhysicsCollider>();
  Add<CharacterSpawnSetting_FallInHoleEnabled>().fallInHoleEnabled = true;
  Init();
  for (const Character* kid : kids) {
    const CharacterPhysicsRigidbodyState& body = kid->bodyState();
    EXPECT_TRUE(body.isControlledKinematic);
    EXPECT_EQ(body.characterPhysicsLayer, CharacterPhysicsLayer::Layer3);
    EXPECT_FALSE(body.collisionEnabled);
    EXPECT_TRUE(kid->stateManager.ref().fallInHoleEnabled);
  }
}

TEST_F(WalkRunSpawnSettings, OffsetMovesOnlyTheBodyAlongTheLookDirection) {
  Add<CharacterSpawnSetting_SetLookDirAngle>().angle = 90;
  Add<CharacterSpawnSetting_OffsetPhysicsPositionAlongLookDir>().distance = 14;
  Init();
  // Angle 90 looks along +y, so kid 0 at (1, 2) gets its body at (1, 2 + 14) = (1, 16) while its
  // visible position stays.
  EXPECT_NEAR(kids[0]->physicsPosition().x, 1, 1e-4f);
  EXPECT_NEAR(kids[0]->physicsPosition().y, 16, 1e-4f);
  EXPECT_EQ(kids[0]->visiblePosition(), glm::vec2(1, 2));
}

}  // namespace
}  // namespace kestrune

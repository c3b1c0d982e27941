#include "characters/movement/movement_overrides.h"

#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class MovementOverrides : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    object = &Make("Settings");
    settings = &object->AddComponent<CharacterMovementSettings>();
  }
  engine::GameObject* object = nullptr;
  CharacterMovementSettings* settings = nullptr;
};

// Every kind writes its own field, a disabled override included; the two extrapolation
// overrides share a field name but not a target.
TEST_F(MovementOverrides, EveryKindIsCopiedEnabledOrNot) {
  object->AddComponent<MovementOverride_MovementMode>().followMode = CharacterFollowMode::SyncWithPhysics;
  object->AddComponent<MovementOverride_MaxTargetDistance>().maxDistance = 4;
  object->AddComponent<MovementOverride_Friction>().useFriction = false;
  object->AddComponent<MovementOverride_MaxSpeedMultiplier>().maxSpeedMultiplier = 2;
  object->AddComponent<MovementOverride_TargetLerp>();  // default 0.1 differs from the settings' 0
  object->AddComponent<MovementOverride_ExtrapolationTime>().extrapolationTime = 0.5f;
  object->AddComponent<MovementOverride_LookDirExtrapolation>().extrapolationTime = 0.7f;
  object->AddComponent<MovementOverride_UseTargetSpeed>().useTargetSpeed = false;
  object->AddComponent<MovementOverride_UseTargetPosition>().useTargetPosition = false;
  object->AddComponent<MovementOverride_AllowSlide>().allowSlide = false;
  auto& side = object->AddComponent<MovementOverride_StepSide>();
  side.flipStepSide = true;
  side.SetEnabled(false);

  CharacterMovementSettings::Sys sys;
  sys.OnUpdate();

  EXPECT_EQ(settings->followMode, CharacterFollowMode::SyncWithPhysics);
  EXPECT_EQ(settings->maxTargetDistance, 4);
  EXPECT_FALSE(settings->useFriction);
  EXPECT_EQ(settings->maxSpeedMultiplier, 2);
  EXPECT_FLOAT_EQ(settings->targetLerp, 0.1f);
  EXPECT_FLOAT_EQ(settings->extrapolationTime, 0.5f);
  EXPECT_FLOAT_EQ(settings->lookDirExtrapolationTime, 0.7f);
  EXPECT_FALSE(settings->useTargetSpeed);
  EXPECT_FALSE(settings->useTargetPosition);
  EXPECT_FALSE(settings->allowSlide);
  EXPECT_TRUE(settings->flipStepSide);
  EXPECT_EQ(settings->maxSpeedStateOffset, 1);  // no override kind
}

// Absent kinds leave the field alone, so a removed override's value stays; a later change of
// a present override's field shows at the next update.
TEST_F(MovementOverrides, AbsentKindsLeaveTheLastValue) {
  auto& lerp = object->AddComponent<MovementOverride_TargetLerp>();
  lerp.targetLerp = 0.3f;
  CharacterMovementSettingsUtils::UpdateSettings(*settings);
  EXPECT_FLOAT_EQ(settings->targetLerp, 0.3f);
  lerp.targetLerp = 0.4f;
  CharacterMovementSettingsUtils::UpdateSettings(*settings);
  EXPECT_FLOAT_EQ(settings->targetLerp, 0.4f);
  engine::DestroyImmediate(lerp);
  settings->targetLerp = 0.9f;
  CharacterMovementSettingsUtils::UpdateSettings(*settings);
  EXPECT_FLOAT_EQ(settings->targetLerp, 0.9f);
  EXPECT_FLOAT_EQ(settings->extrapolationTime, 0.2f);
}

// A gait override only replaces the gaits when it holds some: a character always keeps gaits.
TEST_F(MovementOverrides, StepsOverrideReplacesOnlyWithGaits) {
  auto own = std::make_shared<StepSequenceCollection>();
  own->stepSequences.push_back(std::make_shared<StepSequence>());
  settings->steps = own;
  auto& over = object->AddComponent<MovementOverride_Steps>();

  CharacterMovementSettingsUtils::UpdateSettings(*settings);  // none
  EXPECT_EQ(settings->steps, own);
  over.steps = std::make_shared<StepSequenceCollection>();  // empty
  CharacterMovementSettingsUtils::UpdateSettings(*settings);
  EXPECT_EQ(settings->steps, own);

  over.steps->stepSequences.push_back(std::make_shared<StepSequence>());
  CharacterMovementSettingsUtils::UpdateSettings(*settings);
  EXPECT_EQ(settings->steps, over.steps);  // shared, not copied
}

}  // namespace
}  // namespace kestrune

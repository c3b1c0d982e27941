/*
 * Checks how a collection of gaits derives its fastest and slowest gait and its overall speed and
 * distance limits from the gaits' own values. Gait returns a gait whose cache is already filled;
 * the collection's getters then derive and store the collection-wide results, which the tests also
 * read straight from the fields.
 */
#include "characters/movement/step_sequence_collection.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include "tests/characters/movement/gait_fixture.h"

namespace kestrune {
namespace {

using testing::kTick;
using testing::MakePair;

// A cached one-state gait whose keep step travels `distance` in 20 ticks (speed 1.2 × distance).
std::shared_ptr<StepSequence> Gait(float distance) {
  auto seq = std::make_shared<StepSequence>();
  seq->stepData.resize(1);
  if (distance > 0) seq->stepData[0].keepSpeedStep = MakePair(distance, 20);
  // Filled here with an explicit tick length, so the collection's getters need no FrameTickManager
  // in a scene.
  StepSequenceUtils::CheckCache(*seq, kTick);
  return seq;
}

TEST(StepSequenceCollection, PicksGaitsAndGaitWideExtremesFirstOfEqualsWinning) {
  StepSequenceCollection coll;
  auto walk = Gait(1), run = Gait(3), runToo = Gait(3), walkToo = Gait(1);
  coll.stepSequences = {walk, run, runToo, walkToo};
  using namespace StepSequenceCollectionUtils;
  EXPECT_EQ(GetFastestSequence(coll), run);
  EXPECT_EQ(coll.slowestSequence, walk);
  // The run covers 3 units in 20 ticks: 3 / 20 × 24 = 3.6.
  EXPECT_NEAR(GetPossibleMaxSpeed(coll), 3.6f, 1e-5);
  EXPECT_FLOAT_EQ(GetMinMoveDist(coll), 1);
  // Half the walk's target speed of 1.2, not the target speed itself.
  EXPECT_NEAR(GetMinMoveSpeed(coll), 0.6f, 1e-5);
}

TEST(StepSequenceCollection, GaitsThatAllStandStillHaveNoFastest) {
  StepSequenceCollection coll;
  auto still = Gait(0);
  coll.stepSequences = {still};
  EXPECT_EQ(StepSequenceCollectionUtils::GetFastestSequence(coll), nullptr);
  EXPECT_EQ(coll.slowestSequence, still);
  EXPECT_EQ(coll.possibleMaxSpeed, 0);
}

// An unset gait fails the derivation every time it is asked; nothing half-derived is kept.
TEST(StepSequenceCollection, AnUnsetGaitFailsEachTime) {
  StepSequenceCollection coll;
  coll.stepSequences = {Gait(1), nullptr};
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(StepSequenceCollectionUtils::GetPossibleMaxSpeed(coll), std::runtime_error);
    EXPECT_FALSE(coll.cached);
    EXPECT_EQ(coll.fastestSequence, nullptr);
  }
  coll.stepSequences.pop_back();
  EXPECT_NEAR(StepSequenceCollectionUtils::GetPossibleMaxSpeed(coll), 1.2f, 1e-5);
}

}  // namespace
}  // namespace kestrune

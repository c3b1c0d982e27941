/*
 * Tests loading gaits from JSON through the resource cache. Each test gets a temporary asset
 * folder with the kid content linked in, so it can read the real gaits and add its own files
 * beside them. Loading gives one shared gait per path, with its speeds and stop distances not yet
 * worked out; CheckCache does that on the gait itself. The last test feeds in broken files and
 * expects each to be refused with a message that leads to the file and field, leaving no gait in
 * the cache.
 */
#include "characters/movement/gait_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/movement/step_sequence_collection.h"
#include "engine/core/files/resources.h"
#include "tests/characters/kid_content.h"
#include "tests/characters/movement/gait_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

using testing::kTick;

class GaitFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::LinkKidContent(folder.path());
    engine::Resources::SetRoot(folder.path().string());
  }
  // The cache goes by path and each test has its own folder, so a gait kept from one test could be
  // handed to the next under the same name.
  void TearDown() override { engine::Resources::ClearCache(); }
  void Write(const std::string& path, const std::string& text) { testing::WriteFile(folder.path() / path, text); }
  // Returns shared ownership, so a gait a test holds stays alive after the resource cache is
  // cleared.
  static std::shared_ptr<StepSequence> Gait(const std::string& path) {
    return engine::Resources::Load<StepSequence>(path).shared();
  }
  testing::TempFolder folder;
};

// The committed gaits: no state slower than the one below, every stop distance a real length,
// and the run both faster than the walk and needing room to start (taps nearer than that walk).
TEST_F(GaitFiles, KidGaitsSpeedUpStateByStateAndTheRunOutpacesTheWalk) {
  auto walk = Gait("gaits/kid_walk.json"), run = Gait("gaits/kid_run.json");
  for (const auto& gait : {walk, run}) {
    EXPECT_FALSE(gait->cached);
    // Speeds and stop distances are derived values; they are worked out here for the given tick
    // and must not be read before.
    StepSequenceUtils::CheckCache(*gait, kTick);
    ASSERT_GE(gait->stepData.size(), 2u);
    for (std::size_t i = 0; i < gait->stepData.size(); ++i) {
      SCOPED_TRACE(i);
      const StepSequenceElementData& e = gait->stepData[i];
      if (i > 0) {
        EXPECT_GE(e.targetSpeed, gait->stepData[i - 1].targetSpeed);
      }
      EXPECT_GT(e.targetSpeed, 0);
      // Holds for the last state too, although there is no faster state above it.
      EXPECT_TRUE(std::isfinite(e.minDistanceUntilStopForSpeedup));
      // Both sides must agree: the first state has nothing slower to fall back to and so no
      // positive distance, while every later state needs one.
      EXPECT_EQ(e.minDistanceUntilStopForSlowdown > 0, i > 0);
      EXPECT_GT(e.minDistanceUntilStopForSameSpeed, e.minDistanceUntilStopForSlowdown);
      EXPECT_GT(e.minDistanceUntilStopForSpeedup, e.minDistanceUntilStopForSlowdown);
    }
    EXPECT_GT(StepSequenceUtils::GetMinMoveDist(*gait), 0);
  }
  EXPECT_GT(StepSequenceUtils::GetMaxSpeed(*run), 2 * StepSequenceUtils::GetMaxSpeed(*walk));
  // Together with the walk's limit below this leaves a clear gap: a goal 1 unit away is too near
  // for the run but far enough for the walk.
  EXPECT_GT(StepSequenceUtils::GetMinMoveDist(*run), 1.5f);
  EXPECT_LT(StepSequenceUtils::GetMinMoveDist(*walk), 0.5f);

  StepSequenceCollection both;
  both.stepSequences = {walk, run};
  EXPECT_EQ(StepSequenceCollectionUtils::GetFastestSequence(both), run);
  // Only the list of gaits was set by hand. The call above filled in slowestSequence, so this
  // check has to come after it.
  EXPECT_EQ(both.slowestSequence, walk);
  EXPECT_FLOAT_EQ(StepSequenceCollectionUtils::GetMinMoveDist(both), StepSequenceUtils::GetMinMoveDist(*walk));
  EXPECT_GT(StepSequenceCollectionUtils::GetMinMoveSpeed(both), 0);
}

// One object per path, so the cache inside is worked out once for everyone; a fresh load after
// the resource cache is cleared starts uncached.
TEST_F(GaitFiles, GaitsAndPairFilesAreSharedByPath) {
  auto walk = Gait("gaits/kid_walk.json"), run = Gait("gaits/kid_run.json");
  EXPECT_EQ(Gait("gaits/kid_walk.json"), walk);
  // Guards the comparison below, which two null steps would also pass.
  ASSERT_TRUE(walk->stepData[0].speedupStep);
  EXPECT_EQ(walk->stepData[0].speedupStep, run->stepData[0].speedupStep);
  // Fills the cache of the old object only. The test's own pointer keeps it alive through
  // ClearCache, so it can be compared with the reloaded one.
  StepSequenceUtils::CheckCache(*walk, kTick);
  engine::Resources::ClearCache();
  auto reloaded = Gait("gaits/kid_walk.json");
  EXPECT_NE(reloaded, walk);
  EXPECT_FALSE(reloaded->cached);
  EXPECT_TRUE(walk->cached);
}

TEST_F(GaitFiles, InlinePairsAndNullStepsRead) {
  // Covers the ways to give a step: a pair written in place, an explicit null, and a key left out,
  // as speedupStep is here. The last two both read as no step.
  Write("gaits/inline.json", R"({"firstStepMode": "TinyStep", "stepData": [
      {"keepSpeedStep": {"switchSideModeAfterStep": "Keep",
                         "leftStepAnimations": {"asset": "animations/kid/walk#l+keep.json"},
                         "rightStepAnimations": {"asset": "animations/kid/walk#r+keep.json"}},
       "slowdownStep": null}]})");
  auto gait = Gait("gaits/inline.json");
  EXPECT_EQ(gait->firstStepMode, FirstStepSideMode::TinyStep);
  ASSERT_EQ(gait->stepData.size(), 1u);
  const StepSequenceElementData& e = gait->stepData[0];
  ASSERT_TRUE(e.keepSpeedStep);
  EXPECT_EQ(e.keepSpeedStep->switchSideModeAfterStep, StepSwitchMode::Keep);
  // The path keeps the part after '#', while the base name of the loaded animation is just "walk".
  EXPECT_EQ(e.keepSpeedStep->leftStepAnimations.path(), "animations/kid/walk#l+keep.json");
  EXPECT_EQ(e.keepSpeedStep->rightStepAnimations->baseName(), "walk");
  EXPECT_FALSE(e.slowdownStep);
  EXPECT_FALSE(e.speedupStep);
}

// Builds a gait with `count` equal states, each naming the same pair file. It serves the upper
// limit: 64 states are allowed, so 65 is the first count refused.
std::string States(int count) {
  std::string states;
  for (int i = 0; i < count; ++i)
    states += std::string(i ? ", " : "") + R"({"keepSpeedStep": {"asset": "gaits/kid/walk_keep.json"}})";
  return R"({"stepData": [)" + states + "]}";
}

// Each bad gait (with the pair file it names, where it has one) is refused with the file and the
// field, and nothing of it stays cached.
TEST_F(GaitFiles, BadFilesAreRefusedNamingFileAndField) {
  const std::string keep = R"({"asset": "gaits/kid/walk_keep.json"})";
  const std::string kidLeft = R"("leftStepAnimations": {"asset": "animations/kid/walk#l+keep.json"})";
  const std::string kidRight = R"("rightStepAnimations": {"asset": "animations/kid/walk#r+keep.json"})";
  auto oneState = [&](const std::string& state) { return R"({"stepData": [)" + state + "]}"; };
  // Wraps a pair as the only step of the only state: withPair("3") gives {"stepData":
  // [{"keepSpeedStep": 3}]}.
  auto withPair = [&](const std::string& pair) { return oneState(R"({"keepSpeedStep": )" + pair + "}"); };
  struct Files {
    std::string gait, pair;  // the pair file is written where it is not empty
  };
  // The texts are parts of the full message, so some leave out the file or the end of the
  // sentence. For a fault inside a pair file, the message names the gait and its field first and
  // then the pair file and its field.
  const std::vector<testing::Refusal<Files>> cases = {
      {"", "", "gaits/bad.json: Asset 'gaits/bad.json' not found"},
      {"[1]", "", "gaits/bad.json: the file must be an object"},
      {R"({"stepData": )", "", "gaits/bad.json: not valid JSON"},
      {R"({"stepData": [{"keepSpeedStep": )" + keep + "}], \"speed\": 2}", "", "gaits/bad.json: field 'speed': no such field"},
      {R"({"cached": true, "stepData": [{"keepSpeedStep": )" + keep + "}]}", "", "field 'cached': no such field"},
      {R"({"_maxSpeed": 3, "stepData": [{"keepSpeedStep": )" + keep + "}]}", "", "field '_maxSpeed': no such field"},
      {oneState(R"({"keepSpeedStep": )" + keep + R"(, "targetSpeed": 1})"), "",
       "gaits/bad.json: field 'stepData[0].targetSpeed': no such field"},
      {R"({"firstStepMode": "Hop", "stepData": [{"keepSpeedStep": )" + keep + "}]}", "",
       "field 'firstStepMode': 'Hop' is not one of Random, TinyStep"},
      {"{}", "", "gaits/bad.json: field 'stepData': needs 1 to 64 step states, not 0"},
      {R"({"stepData": []})", "", "field 'stepData': needs 1 to 64 step states, not 0"},
      {States(65), "", "field 'stepData': needs 1 to 64 step states, not 65"},
      {R"({"stepData": "walk"})", "", "field 'stepData': expected a list, found a string"},
      {oneState(R"({"keepAcceleration": false})"), "", "field 'stepData[0]': a step state needs at least one step"},
      {oneState(R"({"keepSpeedStep": )" + keep + R"(, "keepAcceleration": true})"), "",
       "field 'stepData[0].keepAcceleration': the last state can't keep accelerating"},
      {withPair("3"), "", "field 'stepData[0].keepSpeedStep': expected a step pair, {\"asset\": path} or null"},
      {withPair(R"({"switchSideModeAfterStep": "Swap", )" + kidLeft + ", " + kidRight + "}"), "",
       "field 'stepData[0].keepSpeedStep.switchSideModeAfterStep': 'Swap' is not one of Flip, Keep, Randomize"},
      {withPair(R"({"switchSideModeAfterStep": "Flip"})"), "",
       "field 'stepData[0].keepSpeedStep.leftStepAnimations': a step pair needs both a left and a right animation"},
      {withPair("{" + kidLeft + ", \"rightStepAnimations\": null}"), "",
       "field 'stepData[0].keepSpeedStep.rightStepAnimations': a step pair needs both"},
      {withPair(R"({"asset": "gaits/pair.json"})"), "{" + kidLeft + "}",
       "gaits/bad.json: field 'stepData[0].keepSpeedStep': gaits/pair.json: field 'rightStepAnimations': a step "
       "pair needs both"},
      {withPair(R"({"asset": "gaits/pair.json"})"), "",
       "field 'stepData[0].keepSpeedStep': gaits/pair.json: Asset 'gaits/pair.json' not found"},
      {withPair(R"({"asset": "gaits/pair.json"})"),
       R"({"leftStepAnimations": {"asset": "animations/kid/hop.json"}, )" + kidRight + "}",
       "gaits/pair.json: field 'leftStepAnimations': animations/kid/hop.json: Asset 'animations/kid/hop.json' not found"},
      {withPair(R"({"asset": "gaits/pair.json"})"), R"({"speed": 1})", "gaits/pair.json: field 'speed': no such field"},
      // A file that is no animation is refused by its keys.
      {withPair(R"({"leftStepAnimations": {"asset": "gaits/kid/walk_keep.json"}, )" + kidRight + "}"), "",
       "field 'stepData[0].keepSpeedStep.leftStepAnimations': gaits/kid/walk_keep.json: field 'leftStepAnimations': "
       "unknown key"},
      {withPair(R"({"leftStepAnimations": {"asset": "animations/nosprite.json"}, )" + kidRight + "}"), "",
       "'animations/nosprite.json' has no sprite in frame 0 to scale its root motion"},
      // A gait named as a pair is read as a pair and refused; files can't loop.
      {withPair(R"({"asset": "gaits/bad.json"})"), "",
       "field 'stepData[0].keepSpeedStep': gaits/bad.json: field 'stepData': no such field"},
      {withPair(R"({"asset": "../outside.json"})"), "", "is not inside the asset folder"},
  };
  // Written once, outside the loop, because the cases only replace bad.json and pair.json. Its
  // frame has a pixel offset but no sprite.
  testing::WriteFile(folder.path() / "animations/nosprite.json", R"({"frames": [{"pixelOffset": [3, 0]}]})");
  testing::ExpectRefusals(
      cases,
      [&](const Files& files) {
        // Both files go before each case, so that an empty text really means a missing file and
        // not the one left by the case before. Removing a file that isn't there is no error.
        std::filesystem::remove(folder.path() / "gaits/bad.json");
        std::filesystem::remove(folder.path() / "gaits/pair.json");
        if (!files.gait.empty()) Write("gaits/bad.json", files.gait);
        if (!files.pair.empty()) Write("gaits/pair.json", files.pair);
        // Only the gait is loaded directly; a pair file is reached through it, as in the game.
        Gait("gaits/bad.json");
      },
      [](const testing::Refusal<Files>&, const std::string&) {
        // Checked before the cache is cleared, or it would pass every time.
        EXPECT_EQ(engine::Resources::FindCached(typeid(StepSequence), "gaits/bad.json"), nullptr);
        // The cases reuse the same two paths, so anything still cached could be served in place of
        // the next case's text.
        engine::Resources::ClearCache();
      });
}

}  // namespace
}  // namespace kestrune

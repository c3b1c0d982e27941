/*
 * Tests what a sound definition does with a play request: whether it is granted, when it starts,
 * which clip it takes and at what volume and pitch. Requests go through SoundInstanceUtils, which
 * hands back a pooled SoundInstance or null, while the definition's playerInstance keeps the state
 * shared between its plays, such as the last play time. Plays made without Frames() between them
 * fall at the same game time, which the throttle tests rely on. A second fixture loads definitions
 * from JSON files and checks the error messages.
 */
#include "animation_sound/sound/sound_definition_player.h"

#include <gmock/gmock.h>

#include <fstream>
#include <set>

#include "tests/animation_sound/sound/sound_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/temp_folder.h"

namespace kestrune::testing {
namespace {

class SoundPlayTest : public SoundFixture {};

TEST_F(SoundPlayTest, RootBuildsAPoolOfSoundObjectsThatGrowsOnDemand) {
  ASSERT_TRUE(manager->container);
  EXPECT_EQ(manager->container->name(), "__SOUNDS");
  EXPECT_EQ(PoolCount(), AudioSystemManager::kPoolSize);
  // The clip loops, so none of the 300 plays can end by itself before the counts are read.
  auto def = Def(2, true);
  std::vector<engine::Handle<SoundInstance>> playing;
  for (int i = 0; i < 300; ++i) playing.emplace_back(SoundInstanceUtils::Play(def, managerObject, 1, 0));
  Frames(1);
  for (auto& h : playing) {
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->isAlive());
  }
  EXPECT_EQ(manager->instantiator->MaxInstanceCount(), 300);
  EXPECT_EQ(def->playerInstance->currentPlayCount, 300);
}

// The step between starts is 0.5 / 2 = 0.25 s. The first play starts at once, the next two wait
// 0.25 s and 0.5 s, and the fourth would have to wait longer than the window, so it gets null, as
// does the fifth. No frame runs in between, so all five fall at the same game time.
TEST_F(SoundPlayTest, ThrottleDelaysTwoPlaysInAWindowAndRefusesTheRest) {
  auto def = Def();
  def->minTimeDelay = 0.5f;
  def->playCountBetweenMinTimeDelaySteps = 2;
  struct Expect {
    bool played;
    float delay;
  } table[] = {{true, 0}, {true, 0.25f}, {true, 0.5f}, {false, 0}, {false, 0}};
  for (const Expect& e : table) {
    SoundInstance* s = SoundInstanceUtils::Play(def, managerObject, 1, 0);
    ASSERT_EQ(s != nullptr, e.played);
    if (s) {
      EXPECT_NEAR(s->audioSource->startDelay(), e.delay, 1e-6f);
      EXPECT_TRUE(s->audioSource->isPlaying());  // a waiting start counts as playing
    }
  }
  Frames(60);  // 0.6 s of game time: a new window opens
  SoundInstance* later = SoundInstanceUtils::Play(def, managerObject, 1, 0);
  ASSERT_NE(later, nullptr);
  EXPECT_FALSE(later->audioSource->isWaiting());
  // A caller's own delay is used as is, even inside the window.
  SoundInstance* own = SoundInstanceUtils::Play(def, managerObject, glm::vec3(0), 1, 0, 0.05f, false, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_NEAR(own->audioSource->startDelay(), 0.05f, 1e-6f);
}

TEST_F(SoundPlayTest, WithoutAWindowNothingIsThrottledAndEveryPlayRecordsItsTime) {
  auto def = Def();
  for (int i = 0; i < 5; ++i) {
    SoundInstance* s = SoundInstanceUtils::Play(def, managerObject, 1, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->audioSource->isWaiting());
    EXPECT_EQ(def->playerInstance->lastPlayTime, engine::Clock::time());
    Frames(1);
  }
}

TEST_F(SoundPlayTest, DelayedStartsAreHeardLate) {
  auto def = Def(0.1f);
  def->minTimeDelay = 0.5f;
  def->playCountBetweenMinTimeDelaySteps = 2;
  for (int i = 0; i < 3; ++i) SoundInstanceUtils::Play(def, managerObject, 1, 0);
  // 0.7 s are rendered, so the last silence check, 0.62 to 0.74 s, measures only what exists:
  // Rms() stops at the end of `mix`.
  Frames(70);
  // Three 0.1 s tones, starting at 0, 0.25 and 0.5 s (a frame late at most), silent between.
  for (double start : {0.0, 0.25, 0.5}) {
    EXPECT_GT(Level(start + 0.02, start + 0.08), 0.2f) << start;
    EXPECT_LT(Level(start + 0.12, start + 0.24), 0.001f) << start;
  }
}

TEST_F(SoundPlayTest, ShuffleBagPlaysEveryClipOnceBeforeRepeatingAndInOrderCycles) {
  auto def = Def();
  def->clips = {Tone(1, 300, "a"), Tone(1, 400, "b"), Tone(1, 500, "c")};
  std::vector<std::string> order;
  for (int i = 0; i < 12; ++i) order.push_back(SoundInstanceUtils::Play(def, managerObject, 1, 0)->audioSource->clip->name());
  for (int round = 0; round < 4; ++round) {
    std::set<std::string> seen(order.begin() + 3 * round, order.begin() + 3 * round + 3);
    EXPECT_EQ(seen.size(), 3u) << round;
  }
  // Two fair shuffles of three clips come out equal one time in six; the fixture's fixed random
  // seed keeps the outcome repeatable.
  EXPECT_NE(std::vector<std::string>(order.begin(), order.begin() + 3),
            std::vector<std::string>(order.begin() + 3, order.begin() + 6));  // each round is shuffled again

  def->selectMode = SoundDefinition::SelectMode::InOrder;
  order.clear();
  for (int i = 0; i < 5; ++i) order.push_back(SoundInstanceUtils::Play(def, managerObject, 1, 0)->audioSource->clip->name());
  // Continues after the clip played last.
  const auto after = [](const std::string& n) { return n == "a" ? "b" : n == "b" ? "c" : "a"; };
  for (int i = 1; i < 5; ++i) EXPECT_EQ(order[i], after(order[i - 1]));
}

TEST_F(SoundPlayTest, VolumeAndPitchMapIntoTheDefinitionsRanges) {
  // The source volume is min + given * (max - min), for example 0.2 + 0.5 * 0.4 = 0.4. Clamping
  // first limits the given value to 0..1, so 2 ends at 0.6 and -1 at 0.2; unclamped, 2 gives 0.2 +
  // 2 * 0.4 = 1.0, beyond maxVolume.
  struct Case {
    bool clamp;
    float given, source;
  } cases[] = {{true, 0.5f, 0.4f}, {true, 2, 0.6f}, {true, -1, 0.2f}, {false, 2, 1.0f}, {false, 0, 0.2f}};
  for (const Case& c : cases) {
    auto def = Def();
    def->minVolume = 0.2f;
    def->maxVolume = 0.6f;
    def->clampVolume = c.clamp;
    def->minPitch = 0.5f;
    def->maxPitch = 2;
    SoundInstance* s = SoundInstanceUtils::Play(def, managerObject, c.given, 0.5f);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->audioSource->volume, c.source, 1e-6f) << c.clamp << " " << c.given;
    // 0.5 + 0.5 * (2 - 0.5) = 1.25, and normalizedPitch() maps that back to the 0.5 passed in.
    EXPECT_NEAR(s->audioSource->pitch, 1.25f, 1e-6f);
    EXPECT_NEAR(s->normalizedPitch(), 0.5f, 1e-6f);
  }
}

TEST_F(SoundPlayTest, RandomVolumeIgnoresTheFadeInAndTheCallersVolume) {
  auto def = Def();
  def->randomVolume = true;
  def->fadeInTime = 1;
  SoundInstance* s = SoundInstanceUtils::Play(def, managerObject, 0.0f, 0);
  ASSERT_NE(s, nullptr);
  const float volume = s->audioSource->volume;
  EXPECT_GT(volume, 0);
  // 20 frames end at 0.2 s, inside the one-second fade-in, where a running fade would have changed
  // the volume.
  Frames(20);
  EXPECT_EQ(s->audioSource->volume, volume);
}

TEST_F(SoundPlayTest, RefusedPlaysReturnNoneAndChangeNothing) {
  auto def = Def();
  auto empty = Def();
  empty->clips.clear();
  empty->minTimeDelay = 1;
  EXPECT_EQ(SoundInstanceUtils::Play(empty, managerObject, 1, 0), nullptr);  // nothing to play
  EXPECT_EQ(PoolCount(), AudioSystemManager::kPoolSize);
  // Follows a refused play at the same game time, with a window set: the given clip stands in for
  // the empty list and the play is granted, so the refusal did not block it.
  EXPECT_NE(SoundInstanceUtils::PlayWithOverrideClip(empty, managerObject, Tone(1), 1, 0), nullptr);
  manager->isAudioEnabled = false;
  EXPECT_EQ(SoundInstanceUtils::Play(def, managerObject, 1, 0), nullptr);
  // With audio off, a play stops before it creates the definition's player.
  EXPECT_EQ(def->playerInstance.get(), nullptr);
  manager->isAudioEnabled = true;
  // Takes the manager with it, so `manager` and `managerObject` dangle from here on and the last
  // play passes a null owner.
  engine::DestroyImmediate(*managerObject);
  EXPECT_EQ(SoundInstanceUtils::Play(def, nullptr, 1, 0), nullptr);
}

TEST_F(SoundPlayTest, PlayerStateLivesOnItsOwnObjectUnderTheRoot) {
  auto def = Def();
  def->name = "step";
  SoundInstanceUtils::Play(def, managerObject, 1, 0);
  SoundDefinitionPlayer* player = def->playerInstance.get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->gameObject().name(), "Sound: step");
  EXPECT_EQ(player->gameObject().parent(), managerObject);
  SoundInstanceUtils::Play(def, managerObject, 1, 0);
  EXPECT_EQ(def->playerInstance.get(), player);
}

class SoundDefinitionFileTest : public EngineFixture {};

TEST_F(SoundDefinitionFileTest, BadFieldsNameTheFileAndField) {
  TempFolder folder;
  engine::Resources::SetRoot(folder.path());
  const Refusal<> cases[] = {
      {R"({"minVolume": 2})", "'minVolume' must be a number from 0 to 1"},
      {R"({"priority": -3})", "'priority' must be a whole number from 0 to 256"},
      {R"({"selectMode": "Sideways"})", "'selectMode' must be one of"},
      {R"({"clips": ["missing.wav"]})", "clips[0]"},
      {R"({"listenerId": 1000})", "'listenerId'"},
      {R"({"minTimeDelay": "soon"})", "'minTimeDelay'"},
      {R"({"mixerGroup": {"mixer": "nomixer.json", "group": "A"}})", "mixerGroup"},
      {R"({"volume": 1})", "field 'volume': unknown key 'volume'"},
  };
  int i = 0;
  std::string name;  // each row's own file
  // The first lambda stores the row's file name in `name` and the second looks for it in the
  // message, so both must share the variable by reference.
  ExpectRefusals(
      cases,
      [&](const std::string& text) {
        name = "def" + std::to_string(i++) + ".json";
        // The temporary stream closes at the end of the statement, so the text is written out
        // before LoadAsset() reads it.
        std::ofstream(folder.path() / name) << text;
        SoundDefinition::LoadAsset(name);
      },
      [&](const Refusal<>&, const std::string& message) { EXPECT_THAT(message, ::testing::HasSubstr(name)); });
}

}  // namespace
}  // namespace kestrune::testing

#include "animation_sound/sound/saturated_sound_player.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <set>

#include "framework/frame_tick/frame_tick_manager.h"
#include "tests/animation_sound/sound/saturated_sound_fixture.h"

namespace kestrune::testing {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

class SaturatedSoundPlayerTest : public SaturatedSoundFixture {
 protected:
  void Sort() { SaturatedSoundPlayer::SortByDistanceSys{}.OnUpdateInstance(*player); }
  void Play() { SaturatedSoundPlayer::PlaySoundsSys{}.OnUpdateInstance(*player); }
  void LiveCountLastFrame(int count) {
    SoundDefinitionPlayer* state = def->playerInstance.get();
    if (!state) state = &SoundInstanceUtils::CreatePlayerInstance(*manager, def);
    state->currentPlayCount = count;
  }
};

// In a running frame: 25 requests in random order play the 10 nearest to the camera and drop the
// other 15; the list is empty afterwards, so the next frame plays nothing new.
TEST_F(SaturatedSoundPlayerTest, FramePlaysTheNearestUpToTheCapAndDropsTheRest) {
  std::vector<engine::GameObject*> kids(25);
  const int order[25] = {17, 3, 24, 9, 0, 12, 21, 6, 15, 1, 19, 8, 23, 4, 11, 14, 2, 22, 7, 18, 10, 5, 20, 13, 16};
  for (int i : order) kids[static_cast<std::size_t>(i)] = &Request(1.0f + static_cast<float>(i));
  Frames(1);
  EXPECT_TRUE(player->requests.empty());
  std::set<const engine::GameObject*> played;
  for (SoundInstance* s : Live()) played.insert(s->owner.get());
  EXPECT_EQ(played, std::set<const engine::GameObject*>(kids.begin(), kids.begin() + 10));
  Frames(1);
  EXPECT_EQ(Live().size(), 10u);
}

// Distances are taken in the plane: height above it doesn't count. A request whose owner is gone
// sorts last; without a camera group nothing is measured or moved.
TEST_F(SaturatedSoundPlayerTest, SortMeasuresSquaredPlaneDistanceNearestFirst) {
  Request(3);
  Request(1, 1, 500);
  engine::GameObject& gone = Request(0.5f);
  Request(2);
  engine::DestroyImmediate(gone);
  Sort();
  std::vector<float> sqrDist;
  for (const auto& r : player->requests) sqrDist.push_back(r.sqrDist);
  EXPECT_THAT(sqrDist, ::testing::ElementsAre(1, 4, 9, kInfinity));

  player->requests.clear();
  engine::GameObject& far = Request(8);
  Request(1);
  group->SetEnabled(false);
  Sort();
  EXPECT_EQ(player->requests[0].owner.get(), &far);
  EXPECT_EQ(player->requests[0].sqrDist, 0);
}

// Request i of count starts between (i - 1) / count and i / count of a tick late, the first at
// once, whatever the random draws; the spread follows the plays, not the requests.
TEST_F(SaturatedSoundPlayerTest, StartDelaysSpreadOverOneFrameTick) {
  FrameTickManager& tick = Make("FrameTick").AddComponent<FrameTickManager>();
  tick.tickDeltaTime = 1.0f / 24;
  struct Case {
    int requests, cap;
  } cases[] = {{10, 10}, {7, 4}, {1, 10}, {3, 3}};
  for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << c.requests << " requests, cap " << c.cap);
      engine::Random::InitState(seed);
      player->maxPlayCountPerFrame = c.cap;
      std::vector<engine::GameObject*> kids;
      for (int i = 0; i < c.requests; ++i) kids.push_back(&Request(static_cast<float>(i)));
      Play();
      const int count = std::min(c.requests, c.cap);
      const float tickLength = tick.tickDeltaTime;
      for (int i = 0; i < c.requests; ++i) {
        SoundInstance* s = LiveOf(*kids[static_cast<std::size_t>(i)]);
        ASSERT_EQ(s != nullptr, i < count) << i;
        if (!s) continue;
        const float delay = s->audioSource->isWaiting() ? s->audioSource->startDelay() : 0;
        if (i == 0) {
          EXPECT_FALSE(s->audioSource->isWaiting());
        }
        EXPECT_GE(delay, std::max(0.0f, static_cast<float>(i - 1) / static_cast<float>(count) * tickLength) - 1e-6f) << i;
        EXPECT_LE(delay, static_cast<float>(i) / static_cast<float>(count) * tickLength + 1e-6f) << i;
        EXPECT_FALSE(s->followOwner);
        EXPECT_EQ(s->localPosition, kids[static_cast<std::size_t>(i)]->transform().position());
        SoundInstanceUtils::Destroy(*s);
      }
    }
  }
}

// Volume and pitch come from the ranges at the sound's place in saturationRange, counted in live
// instances of the frame before (clamped; an empty range or a sound never played counts as 0).
TEST_F(SaturatedSoundPlayerTest, RangesMoveFromSingleToSaturatedWithTheLiveCount) {
  def->minPitch = 0.5f;
  def->maxPitch = 2;
  player->volumeRangeSingle = {1, 1};
  player->volumeRangeSaturated = {0.2f, 0.2f};
  player->pitchRangeSingle = {0.5f, 0.5f};
  player->pitchRangeSaturated = {1, 1};
  struct Case {
    FloatRange saturation;
    int live;  // -1: never played
    float s;
  } cases[] = {{{0, 20}, -1, 0}, {{0, 20}, 0, 0},     {{0, 20}, 10, 0.5f}, {{0, 20}, 20, 1},
               {{0, 20}, 40, 1}, {{10, 30}, 5, 0},    {{10, 30}, 15, 0.25f}, {{5, 5}, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.saturation.ToString() << ", live " << c.live);
    player->saturationRange = c.saturation;
    if (c.live >= 0) LiveCountLastFrame(c.live);
    engine::GameObject& kid = Request(1, 0.5f);
    Play();
    SoundInstance* s = LiveOf(kid);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->normalizedVolume(), 0.5f * (1 + (0.2f - 1) * c.s), 1e-5f);
    EXPECT_NEAR(s->normalizedPitch(), 0.5f + 0.5f * c.s, 1e-5f);
    SoundInstanceUtils::Destroy(*s);
  }

  // Both bounds move, and each play draws its own point of the moved range.
  player->saturationRange = {0, 20};
  LiveCountLastFrame(10);
  player->volumeRangeSingle = {0.2f, 0.4f};
  player->volumeRangeSaturated = {0.6f, 1.0f};
  player->maxPlayCountPerFrame = 200;
  for (int i = 0; i < 200; ++i) Request(1);
  Play();
  float low = 1, high = 0;
  for (SoundInstance* s : Live()) {
    low = std::min(low, s->normalizedVolume());
    high = std::max(high, s->normalizedVolume());
  }
  EXPECT_GE(low, 0.4f - 1e-6f);
  EXPECT_LE(high, 0.7f + 1e-6f);
  EXPECT_LT(low, 0.43f);
  EXPECT_GT(high, 0.67f);
}

// Heard through the device: once ten silent instances of the step sound played the frame before,
// a step at the middle of the saturation range sounds at half the level of a lone one.
TEST_F(SaturatedSoundPlayerTest, SaturatedStepIsHeardQuieterThroughTheDevice) {
  player->saturationRange = {0, 20};
  player->volumeRangeSingle = {1, 1};
  player->volumeRangeSaturated = {0, 0};
  engine::GameObject& lone = Request(0);
  Frames(10);
  const float alone = Level(0.02, 0.1);
  ASSERT_GT(alone, 0.1f);
  SoundInstanceUtils::Destroy(*LiveOf(lone));

  for (int i = 0; i < 10; ++i) ASSERT_NE(SoundInstanceUtils::Play(def, managerObject, glm::vec3(0), 0, 0.5f), nullptr);
  Frames(2);
  ASSERT_EQ(def->playerInstance->currentPlayCount, 10);
  mix.clear();
  Request(0);
  Frames(10);
  EXPECT_NEAR(Level(0.02, 0.1) / alone, 0.5f, 0.02f);
}

// The requests are gone after the plays whatever became of them: beyond the cap, with no sound,
// with a gone owner (skipped, the others still play), refused by the definition's own throttle,
// or when a play throws.
TEST_F(SaturatedSoundPlayerTest, RequestsAreEmptiedWhateverHappensToThePlays) {
  player->maxPlayCountPerFrame = 0;
  Request(1);
  Play();
  EXPECT_TRUE(player->requests.empty());
  EXPECT_TRUE(Live().empty());

  player->maxPlayCountPerFrame = 10;
  player->sound = {};
  Request(1);
  Play();
  EXPECT_TRUE(player->requests.empty());
  EXPECT_TRUE(Live().empty());

  player->sound = engine::AssetRef<SoundDefinition>(def, "test");
  engine::DestroyImmediate(Request(1));
  engine::GameObject& kept = Request(2);
  Play();
  EXPECT_TRUE(player->requests.empty());
  ASSERT_EQ(Live().size(), 1u);
  EXPECT_EQ(Live()[0]->owner.get(), &kept);
  SoundInstanceUtils::Destroy(*Live()[0]);

  auto throttled = Def(2, true);
  throttled->minTimeDelay = 1;
  throttled->playCountBetweenMinTimeDelaySteps = 2;
  player->sound = engine::AssetRef<SoundDefinition>(throttled, "throttled");
  for (int i = 0; i < 6; ++i) Request(1);
  Play();
  EXPECT_EQ(Live().size(), 3u);
  EXPECT_TRUE(player->requests.empty());
  for (SoundInstance* s : Live()) SoundInstanceUtils::Destroy(*s);

  player->sound = engine::AssetRef<SoundDefinition>(def, "test");
  def->listenerId = 5;  // no such listener: the play throws
  Request(1);
  Request(2);
  EXPECT_THROW(Play(), std::runtime_error);
  EXPECT_TRUE(player->requests.empty());
  EXPECT_TRUE(Live().empty());
}

}  // namespace
}  // namespace kestrune::testing

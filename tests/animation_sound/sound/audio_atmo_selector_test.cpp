#include "animation_sound/sound/audio_atmo_selector.h"

#include <gtest/gtest.h>

#include "tests/animation_sound/sound/sound_fixture.h"

namespace kestrune::testing {
namespace {

class AudioAtmoSelectorTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    selector = &Make("Atmo").AddComponent<AudioAtmoSelector>();
  }
  SoundInstance* HeldOf(const std::shared_ptr<SoundDefinition>& def) const {
    for (auto& entry : selector->instances)
      if (entry.definition == def) return entry.instance.get();
    return nullptr;
  }
  static int LiveCount() {
    int n = 0;
    for (SoundInstance* s : AllInstances<SoundInstance>::list().objects) n += s->isAlive();
    return n;
  }

  AudioAtmoSelector* selector = nullptr;
  std::shared_ptr<SoundDefinition> meadow = Def(5, true), water = Def(5, true);
};

// The loop starts silent and reaches full volume after the half-second fade; faded out it is
// silent but still held and playing.
TEST_F(AudioAtmoSelectorTest, FadesInAndOutOverHalfASecond) {
  AudioAtmoSelectorUtils::FadeInSound(*selector, meadow);
  Frames(70);
  EXPECT_LT(Level(0, 0.02), 0.05f);
  const float full = Level(0.55, 0.7);
  EXPECT_GT(full, 0.2f);
  EXPECT_NEAR(Level(0.24, 0.26) / full, 0.5f, 0.1f);

  AudioAtmoSelectorUtils::FadeOutAllSounds(*selector);
  Frames(60);
  EXPECT_NEAR(Level(0.94, 0.96) / full, 0.5f, 0.1f);
  EXPECT_LT(Level(1.21, 1.3), 0.001f);
  SoundInstance* held = HeldOf(meadow);
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->audioSource->isPlaying());
}

// Scene A (meadow), B (water), A again: each change fades one loop out while the other fades in,
// and the meadow comes back as the very same play, never a second loop.
TEST_F(AudioAtmoSelectorTest, ReturningToASceneFadesTheSameLoopBackIn) {
  auto enter = [&](const std::shared_ptr<SoundDefinition>& def) {
    AudioAtmoSelectorUtils::FadeOutAllSounds(*selector);
    AudioAtmoSelectorUtils::FadeInSound(*selector, def);
  };
  enter(meadow);
  Frames(60);
  SoundInstance* meadowLoop = HeldOf(meadow);
  ASSERT_NE(meadowLoop, nullptr);
  const std::uint32_t meadowPlay = meadowLoop->playId;

  enter(water);
  Frames(25);
  EXPECT_NEAR(meadowLoop->normalizedVolume(), 0.5f, 0.05f);
  EXPECT_NEAR(HeldOf(water)->normalizedVolume(), 0.5f, 0.05f);
  Frames(30);
  EXPECT_EQ(meadowLoop->normalizedVolume(), 0);
  EXPECT_EQ(HeldOf(water)->normalizedVolume(), 1);

  enter(meadow);
  enter(meadow);  // twice: still one loop
  Frames(60);
  EXPECT_EQ(HeldOf(meadow), meadowLoop);
  EXPECT_EQ(meadowLoop->playId, meadowPlay);
  EXPECT_EQ(meadowLoop->normalizedVolume(), 1);
  EXPECT_EQ(HeldOf(water)->normalizedVolume(), 0);
  EXPECT_EQ(LiveCount(), 2);
  EXPECT_EQ(selector->instances.size(), 2u);

  AudioAtmoSelectorUtils::Cleanup(*selector);
  Frames(1);
  EXPECT_TRUE(selector->instances.empty());
  EXPECT_EQ(LiveCount(), 0);
}

// With audio off nothing starts and nothing fades, but Cleanup still stops and forgets.
TEST_F(AudioAtmoSelectorTest, AudioOffFadesNothingButCleanupStillEmpties) {
  AudioAtmoSelectorUtils::FadeInSound(*selector, meadow);
  Frames(60);
  manager->isAudioEnabled = false;
  AudioAtmoSelectorUtils::FadeOutAllSounds(*selector);
  AudioAtmoSelectorUtils::FadeInSound(*selector, water);
  AudioAtmoSelectorUtils::FadeInSound(*selector, nullptr);
  Frames(60);
  EXPECT_EQ(HeldOf(meadow)->normalizedVolume(), 1);
  EXPECT_EQ(selector->instances.size(), 1u);
  EXPECT_EQ(LiveCount(), 1);

  AudioAtmoSelectorUtils::Cleanup(*selector);
  Frames(1);
  EXPECT_TRUE(selector->instances.empty());
  EXPECT_EQ(LiveCount(), 0);
}

// A held loop whose pooled object went back and was given to another owner's sound counts as
// not held: fades leave that sound alone and the next fade-in starts a new loop.
TEST_F(AudioAtmoSelectorTest, ReusedPooledInstanceCountsAsNotHeld) {
  AudioAtmoSelectorUtils::FadeInSound(*selector, meadow);
  Frames(60);
  SoundInstance* loop = HeldOf(meadow);
  ASSERT_NE(loop, nullptr);
  SoundInstanceUtils::Destroy(*loop);
  SoundInstance* other = SoundInstanceUtils::Play(Def(5, true), managerObject, glm::vec3(0), 0.8f, 0);
  ASSERT_EQ(other, loop);  // the same pooled object, another owner's play
  EXPECT_EQ(HeldOf(meadow), nullptr);

  AudioAtmoSelectorUtils::FadeOutAllSounds(*selector);
  Frames(60);
  EXPECT_NEAR(other->normalizedVolume(), 0.8f, 1e-6f);

  AudioAtmoSelectorUtils::FadeInSound(*selector, meadow);
  Frames(60);
  SoundInstance* again = HeldOf(meadow);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, other);
  EXPECT_EQ(again->definition, meadow);
  EXPECT_EQ(again->normalizedVolume(), 1);
  AudioAtmoSelectorUtils::Cleanup(*selector);
  Frames(1);
  EXPECT_TRUE(other->isAlive());
  EXPECT_NEAR(other->normalizedVolume(), 0.8f, 1e-6f);
}

}  // namespace
}  // namespace kestrune::testing

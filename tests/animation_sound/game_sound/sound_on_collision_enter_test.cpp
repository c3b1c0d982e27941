#include "animation_sound/game_sound/sound_on_collision_enter.h"

#include <gmock/gmock.h>

#include "tests/animation_sound/game_sound/game_sound_fixture.h"

namespace kestrune::testing {
namespace {

class SoundOnCollisionEnterTest : public GameSoundFixture {
 protected:
  void SetUp() override {
    GameSoundFixture::SetUp();
    engine::GameObject& ball = Make("Ball");
    collector = &ball.AddComponent<OnCollisionEnterCollector>();
    impact = &ball.AddComponent<SoundOnCollisionEnter>();
    impact->sound = Ref(Sound(0.5f));
  }
  // One physics step whose collector gathered hits at these relative velocities.
  void Step(std::vector<glm::vec2> velocities) {
    for (glm::vec2 v : velocities) {
      CollisionRecord2D record;
      record.relativeVelocity = v;
      collector->collisions.push_back(record);
    }
    SoundOnCollisionEnter::OnCollisionSys{}.OnUpdate();
    collector->collisions.clear();
  }

  OnCollisionEnterCollector* collector = nullptr;
  SoundOnCollisionEnter* impact = nullptr;
};

// The frame plays one sound for the hardest hit of all its physics steps, the speed placed in
// the 1..10 m/s range giving the volume; hits at or below the range's start make no sound.
TEST_F(SoundOnCollisionEnterTest, HardestHitOfTheFramePlaysOnceAtItsVolume) {
  struct Case {
    const char* label;
    std::vector<std::vector<glm::vec2>> steps;
    float volume;  // -1: no sound
  } cases[] = {
      {"two hits in one step", {{{4, 0}, {0, -7}}}, 2.0f / 3},
      {"hits in two steps", {{{0, 7}}, {{4, 0}}}, 2.0f / 3},
      {"diagonal speed", {{{3, 4}}}, 4.0f / 9},
      {"beyond the range", {{{0, 30}, {2, 0}}}, 1},
      {"at the range's start", {{{1, 0}}}, -1},
      {"slow and still", {{{0.5f, 0}, {0, 0}}}, -1},
      {"no hits", {{}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const auto& step : c.steps) Step(step);
    Frames(1);
    const auto live = Live();
    if (c.volume < 0) {
      EXPECT_TRUE(live.empty());
    } else {
      ASSERT_EQ(live.size(), 1u);
      EXPECT_NEAR(live[0]->normalizedVolume(), c.volume, 1e-5f);
      EXPECT_NEAR(live[0]->normalizedPitch(), 1, 1e-5f);
      EXPECT_FALSE(live[0]->followOwner);
      EXPECT_EQ(live[0]->owner.get(), &impact->gameObject());
    }
    // The request is spent: the next frame adds nothing.
    EXPECT_FALSE(impact->requested);
    EXPECT_EQ(impact->requestedVolume, 0);
    Frames(1);
    EXPECT_EQ(Live().size(), live.size());
    for (SoundInstance* s : Live()) SoundInstanceUtils::Destroy(*s);
  }
}

// A refused play (audio switched off) drops the impact instead of playing it late.
TEST_F(SoundOnCollisionEnterTest, RefusedImpactIsDropped) {
  manager->isAudioEnabled = false;
  Step({{0, 8}});
  Frames(1);
  EXPECT_FALSE(impact->requested);
  manager->isAudioEnabled = true;
  Frames(2);
  EXPECT_TRUE(Live().empty());
}

}  // namespace
}  // namespace kestrune::testing

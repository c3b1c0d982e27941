#include "animation_sound/sound/sound_distance.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/platform/log.h"
#include "tests/animation_sound/sound/sound_distance_fixture.h"

namespace kestrune::testing {
namespace {

class SoundDistanceTest : public SoundDistanceFixture {};

// The full-volume distance reaches from listener 0 to the edge of the view at half its larger
// side; the fade distance follows it.
TEST_F(SoundDistanceTest, DistancesReachTheEdgeOfTheViewFromTheListener) {
  struct Case {
    float width, height, z, margin, fade, full;
  } cases[] = {
      {16, 9, -10, 0, 20, std::sqrt(164.0f)},
      {16, 9, -10, 2.5f, 5, std::sqrt(164.0f)},
      {9, 16, 0, 0, 20, 8},
      {16, 9, 6, -1, 0, 10},
      {0, 0, -3, 1, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << ", z " << c.z);
    viewport->viewRect.rectangle = {0, 0, c.width, c.height};
    listener->transform().SetPosition({4, -2, c.z});
    soundDistance->soundMargin = c.margin;
    soundDistance->soundFadeDist = c.fade;
    SoundDistanceUtils::UpdateSoundScaleNow(*soundDistance);
    EXPECT_NEAR(manager->minDistance, c.full + c.margin, 1e-4f);
    EXPECT_NEAR(manager->maxDistance, c.full + c.margin + c.fade, 1e-4f);
  }
}

// Heard through the device once frames ran: a sound within the view's distance plays at full
// level, one halfway through the fade at half; a sound started before keeps its own distances.
TEST_F(SoundDistanceTest, SoundsStartedAfterTheFrameFadeOverTheNewDistances) {
  auto def = Def(2, true);
  def->spatialBlend = 1;
  SoundInstance* early = SoundInstanceUtils::Play(def, managerObject, glm::vec3(0, 0, 40), 1, 0);
  ASSERT_NE(early, nullptr);
  Frames(1);
  const float full = std::sqrt(164.0f);
  EXPECT_NEAR(manager->minDistance, full, 1e-4f);
  EXPECT_NEAR(manager->maxDistance, full + 20, 1e-4f);
  EXPECT_EQ(early->audioSource->minDistance, 50);
  EXPECT_EQ(early->audioSource->maxDistance, 400);
  SoundInstanceUtils::Destroy(*early);

  // Straight ahead of listener 0, so both are centred.
  auto levelAt = [&](float ahead) {
    mix.clear();
    SoundInstance* s = SoundInstanceUtils::Play(def, managerObject, glm::vec3(0, 0, -10 + ahead), 1, 0);
    EXPECT_NE(s, nullptr);
    Frames(10);
    EXPECT_NEAR(s->audioSource->minDistance, full, 1e-4f);
    SoundInstanceUtils::Destroy(*s);
    return Level(0.02, 0.1);
  };
  const float near = levelAt(full - 1);
  ASSERT_GT(near, 0.1f);
  EXPECT_NEAR(levelAt(full + 10) / near, 0.5f, 0.02f);
  EXPECT_LT(levelAt(full + 21), 1e-4f);
}

// Without an audio root or listener 0 the distances stay; without a viewport beside it the
// SoundDistance is an error naming its object, logged by the frame.
TEST_F(SoundDistanceTest, WithoutRootOrListenerDistancesStayAndABareOneIsReported) {
  SoundInstanceUtils::SetListenerTransform(*manager, 0, nullptr);
  SoundDistanceUtils::UpdateSoundScaleNow(*soundDistance);
  EXPECT_EQ(manager->minDistance, 50);
  SoundInstanceUtils::SetListenerTransform(*manager, 0, listener);
  manager->SetEnabled(false);
  SoundDistanceUtils::UpdateSoundScaleNow(*soundDistance);
  EXPECT_EQ(manager->minDistance, 50);
  manager->SetEnabled(true);

  auto& bare = Make("Bare").AddComponent<SoundDistance>();
  try {
    SoundDistanceUtils::UpdateSoundScaleNow(bare);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("Bare: SoundDistance needs a CameraViewport"));
  }
  engine::LogCapture log;
  Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bare: SoundDistance needs a CameraViewport"));
  EXPECT_NEAR(manager->minDistance, std::sqrt(164.0f), 1e-4f);
}

// Before a scene's state returns, margin and fade distance go back to 0 and 20.
TEST_F(SoundDistanceTest, BeforeSceneRestoreGroupResetsMarginAndFade) {
  soundDistance->soundMargin = 4;
  soundDistance->soundFadeDist = 3;
  dynamic_cast<IUpdatableSystem&>(pool_->GetOrCreateSystem("BeforeSceneRestoreSystemGroup")).OnUpdate();
  EXPECT_EQ(soundDistance->soundMargin, 0);
  EXPECT_EQ(soundDistance->soundFadeDist, 20);
}

}  // namespace
}  // namespace kestrune::testing

#include "animation_sound/sound/override_audio_scale.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/animation_sound/sound/sound_distance_fixture.h"

namespace kestrune::testing {
namespace {

class OverrideAudioScaleTest : public SoundDistanceFixture {};

// Early in the frame the override reaches the first SoundDistance only, so the root's distances
// of the same frame already follow it; it is applied again every frame.
TEST_F(OverrideAudioScaleTest, FirstSoundDistanceTakesTheSceneMarginEveryFrame) {
  engine::GameObject& otherCamera = Make("Second");
  otherCamera.AddComponent<CameraViewport>();
  auto& second = otherCamera.AddComponent<SoundDistance>();
  second.soundMargin = 7;
  auto& scale = Make("Scene").AddComponent<OverrideAudioScale>();
  scale.margin = 3;
  scale.fadeDist = 6;
  Frames(1);
  EXPECT_EQ(soundDistance->soundMargin, 3);
  EXPECT_EQ(soundDistance->soundFadeDist, 6);
  EXPECT_EQ(second.soundMargin, 7);
  second.SetEnabled(false);  // from here the root follows the first SoundDistance alone
  soundDistance->soundFadeDist = 1;
  Frames(1);
  EXPECT_EQ(soundDistance->soundFadeDist, 6);
  const float full = std::sqrt(164.0f);
  EXPECT_NEAR(manager->minDistance, full + 3, 1e-4f);
  EXPECT_NEAR(manager->maxDistance, full + 9, 1e-4f);
}

TEST_F(OverrideAudioScaleTest, WithoutASoundDistanceNothingHappens) {
  soundDistance->SetEnabled(false);
  Make("Scene").AddComponent<OverrideAudioScale>().margin = 3;
  Frames(1);
  EXPECT_EQ(soundDistance->soundMargin, 0);
  EXPECT_EQ(manager->minDistance, 50);
}

}  // namespace
}  // namespace kestrune::testing

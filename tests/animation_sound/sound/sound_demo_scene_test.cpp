/*
 * Loads the demo scene and checks what its sound sources produce. Two sources are checked and
 * switched off, then the remaining hum is rendered through a loopback device and measured per
 * channel. Frames drive the sources while Render() pulls the audio, so the measuring loop has to
 * do both in step.
 */
#include <gtest/gtest.h>

#include "animation_sound/sound/sound_source.h"
#include "app/game_registration.h"
#include "engine/audio/audio_device.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/platform/log.h"
#include "tests/animation_sound/animation_sound_test_types.h"

namespace kestrune::testing {
namespace {

class SoundDemoScene : public GameFixture {
 protected:
  SoundDemoScene() : GameFixture(AnimationSoundTestTypes()) {}
  void SetUp() override {
    GameFixture::SetUp();
    engine::AudioDevice::OpenLoopback(48000);
  }
  void TearDown() override {
    GameFixture::TearDown();
    engine::AudioDevice::Close();
  }
  SoundSource& Source(engine::Scene& scene, const std::string& name) {
    for (const auto& root : scene.roots())
      if (root->name() == name) return *root->GetComponent<SoundSource>();
    throw std::runtime_error("no " + name);
  }
};

// The demo's sounds start through the audio root's pool; the hum on the left is heard on the left.
TEST_F(SoundDemoScene, SoundsPlayWherePlacedAndPanByPosition) {
  engine::LogCapture log;
  engine::Scene& demo = engine::SceneFile::Load("scenes/sound_demo.json");
  std::vector<float> chunk, mix;
  RunFrames(2, 1.0 / 60);
  EXPECT_TRUE(Source(demo, "WordsRight").instance);
  EXPECT_TRUE(Source(demo, "Meadow").instance);
  // Only the hum from here on.
  Source(demo, "WordsRight").SetEnabled(false);
  Source(demo, "Meadow").SetEnabled(false);
  // 2.5 s of game time pass without a Render(), so `mix` starts empty and ends up holding the hum
  // alone.
  RunFrames(150, 1.0 / 60);  // their fade-outs end
  for (int i = 0; i < 60; ++i) {
    RunFrames(1, 1.0 / 60);
    // 48000 / 60 = 800 sample frames, exactly the audio of one game frame.
    engine::AudioDevice::Render(chunk, 800);
    mix.insert(mix.end(), chunk.begin(), chunk.end());
  }
  SoundSource& hum = Source(demo, "HumLeft");
  ASSERT_TRUE(hum.instance);
  EXPECT_TRUE(hum.instance->isAlive());
  EXPECT_NEAR(hum.instance->transform().position().x, -150, 1e-3f);
  double left = 0, right = 0;
  // Samples are interleaved left, right; the sums are energies, so a factor of 2 is about 1.4 in
  // level.
  for (std::size_t f = 0; 2 * f + 1 < mix.size(); ++f) {
    left += mix[2 * f] * mix[2 * f];
    right += mix[2 * f + 1] * mix[2 * f + 1];
  }
  EXPECT_GT(left, 1);
  EXPECT_GT(left, 2 * right);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace kestrune::testing

#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/audio/audio_fixture.h"

namespace kestrune::testing {
namespace {

using engine::AudioDevice;

class AudioDeviceTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    Make("Listener").AddComponent<engine::AudioListener>();
  }
};

// The guard closes the device however its scope is left; closing twice, or with nothing open, is
// harmless. A playing source keeps time without its voice and is heard again on a new device.
TEST_F(AudioDeviceTest, GuardClosesOnLeavingItsScopeAndClosingTwiceIsHarmless) {
  engine::AudioSource& s = MakeSource("Sound");
  s.loop = true;
  s.Play();
  Render(0.05f);
  ASSERT_TRUE(s.hasVoice());
  try {
    engine::AudioDeviceGuard guard;
    throw std::runtime_error("a failed run");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(AudioDevice::mode(), AudioDevice::Mode::Closed);
  EXPECT_FALSE(AudioDevice::audible());
  EXPECT_EQ(AudioDevice::voiceCount(), 0);
  EXPECT_FALSE(s.hasVoice());
  EXPECT_TRUE(s.isPlaying());
  AudioDevice::Close();
  { engine::AudioDeviceGuard nothingOpen; }
  EXPECT_EQ(AudioDevice::mode(), AudioDevice::Mode::Closed);

  AudioDevice::OpenLoopback(kRate);
  mix.clear();
  Render(0.1f);
  EXPECT_TRUE(s.hasVoice());
  EXPECT_GT(Level(0.02f, 0.1f), 0.1f);
}

}  // namespace
}  // namespace kestrune::testing

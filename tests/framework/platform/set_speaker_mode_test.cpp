/*
 * Checks that SetSpeakerMode changes the speaker mode alone and does not reset the audio again
 * once the mode is right.
 */
#include "framework/platform/set_speaker_mode.h"

#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using SetSpeakerModeTest = testing::EngineFixture;

TEST_F(SetSpeakerModeTest, ResetsOnlyWhenTheModeDiffersAndKeepsTheRest) {
  engine::AudioConfiguration config;
  config.sampleRate = 44100;
  engine::Device::ResetAudioConfiguration(config);
  // Read after the test's own reset, so only resets by the system count.
  const int version = engine::Device::settings().audioConfigurationVersion;
  Make("Speakers").AddComponent<SetSpeakerMode>().speakerMode = engine::AudioSpeakerMode::Mono;
  SetSpeakerMode::Sys sys;
  sys.OnUpdate();
  sys.OnUpdate();
  EXPECT_EQ(engine::Device::GetAudioConfiguration().speakerMode, engine::AudioSpeakerMode::Mono);
  EXPECT_EQ(engine::Device::GetAudioConfiguration().sampleRate, 44100);
  // The first update switches to Mono; the second finds it set, so the version rises by 1, not 2.
  EXPECT_EQ(engine::Device::settings().audioConfigurationVersion, version + 1);
}

}  // namespace
}  // namespace kestrune

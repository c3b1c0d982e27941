#include "animation_sound/sound/set_audio_mixer_snapshot_from_float_lerp.h"

#include <gtest/gtest.h>

#include "animation_sound/sound/audio_mixer_manager.h"
#include "scenes/values/float_value.h"
#include "tests/animation_sound/sound/sound_fixture.h"

namespace kestrune::testing {
namespace {

class MixerSnapshotTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    mixer = std::make_shared<engine::AudioMixer>();
    effects = &mixer->AddGroup("Effects");
    auto& loud = mixer->AddSnapshot("Loud");
    loud.levels = {{effects, 1}};
    auto& quiet = mixer->AddSnapshot("Quiet");
    quiet.levels = {{effects, 0.2f}};
  }
  MixerSnapshotRef Snapshot(const char* name) const { return {mixer, mixer->FindSnapshot(name)}; }

  std::shared_ptr<engine::AudioMixer> mixer;
  engine::AudioMixerGroup* effects = nullptr;
};

// The value is clamped to 0..1 and blends the two snapshots' gains; with a transition time the
// mix follows the value with that lag.
TEST_F(MixerSnapshotTest, BlendsTheTwoSnapshotsByTheClampedValue) {
  engine::GameObject& object = Make("Blend");
  auto& value = object.AddComponent<FloatValue>();
  auto& lerp = object.AddComponent<SetAudioMixerSnapshotFromFloatLerp>();
  lerp.snapshot1 = Snapshot("Loud");
  lerp.snapshot2 = Snapshot("Quiet");
  lerp.transitionTime = 0;
  const struct {
    float value, gain;
  } cases[] = {{1.7f, 0.2f}, {-0.2f, 1}, {0.5f, 0.6f}, {1, 0.2f}, {0, 1}};
  for (const auto& c : cases) {
    value.value = c.value;
    RunFrames(1, kFrame);
    EXPECT_NEAR(effects->volume, c.gain, 1e-6f) << c.value;
  }

  lerp.transitionTime = 1;
  value.value = 1;
  RunFrames(1, kFrame);
  mixer->Update(0.5f);  // half of the one-second lag
  EXPECT_NEAR(effects->volume, 0.6f, 1e-5f);
}

// Each default snapshot is reached over the reset time.
TEST_F(MixerSnapshotTest, ResetSnapshotsMovesToTheDefaultsOverTheResetTime) {
  auto& manager = Make("Mixers").AddComponent<AudioMixerManager>();
  manager.defaultSnapshots = {Snapshot("Quiet"), {}};
  AudioMixerManagerUtils::ResetSnapshots(manager);
  mixer->Update(0.1f);
  EXPECT_NEAR(effects->volume, 0.6f, 1e-5f);
  mixer->Update(0.1f);
  EXPECT_NEAR(effects->volume, 0.2f, 1e-6f);
}

}  // namespace
}  // namespace kestrune::testing

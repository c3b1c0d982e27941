/*
 * Checks how mixer snapshots are blended, reset and read from scene files. The first fixture
 * builds a mixer in code with one group and two snapshots, at gains 1 and 0.2; its tests drive a
 * component or the manager, let time pass by frames or direct mixer updates, and read the group's
 * volume. The second writes two mixer files and loads scenes that refer to them, checking which
 * mixer and snapshot a reference ends up at, or the error it causes.
 */
#include "animation_sound/sound/set_audio_mixer_snapshot_from_float_lerp.h"

#include <gtest/gtest.h>

#include "animation_sound/sound/audio_mixer_manager.h"
#include "engine/core/scenes/load_context.h"
#include "scenes/values/float_value.h"
#include "tests/animation_sound/sound/sound_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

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
  // Points at a group held by the mixer above, so it is usable only while that mixer lives.
  engine::AudioMixerGroup* effects = nullptr;
};

// The value is clamped to 0..1 and blends the two snapshots' gains; with a transition time the
// mix follows the value with that lag.
TEST_F(MixerSnapshotTest, BlendsTheTwoSnapshotsByTheClampedValue) {
  engine::GameObject& object = Make("Blend");
  // The test never links the value to the blending component; sharing one object is what brings
  // them together.
  auto& value = object.AddComponent<FloatValue>();
  auto& lerp = object.AddComponent<SetAudioMixerSnapshotFromFloatLerp>();
  lerp.snapshot1 = Snapshot("Loud");
  lerp.snapshot2 = Snapshot("Quiet");
  // With no transition, one frame is enough for the mix to arrive, so the rows can be checked
  // frame by frame.
  lerp.transitionTime = 0;
  // The gain is 1 + (0.2 - 1) * value after clamping: 0.5 gives 0.6, and 1.7 counts as 1 and gives
  // 0.2. Neighbouring rows expect different gains, so a mix that stays where it was fails.
  const struct {
    float value, gain;
  } cases[] = {{1.7f, 0.2f}, {-0.2f, 1}, {0.5f, 0.6f}, {1, 0.2f}, {0, 1}};
  for (const auto& c : cases) {
    value.value = c.value;
    RunFrames(1, kFrame);
    EXPECT_NEAR(effects->volume, c.gain, 1e-6f) << c.value;
  }

  // The last row left the gain at 1. The frame starts the move towards 0.2, and half of the lag
  // covers half of the 0.8 between them, which gives 0.6.
  lerp.transitionTime = 1;
  value.value = 1;
  RunFrames(1, kFrame);
  mixer->Update(0.5f);  // half of the one-second lag
  EXPECT_NEAR(effects->volume, 0.6f, 1e-5f);
}

// Each default snapshot is reached over the reset time.
TEST_F(MixerSnapshotTest, ResetSnapshotsMovesToTheDefaultsOverTheResetTime) {
  auto& manager = Make("Mixers").AddComponent<AudioMixerManager>();
  // The empty second entry must be passed over without harm to the first.
  manager.defaultSnapshots = {Snapshot("Quiet"), {}};
  AudioMixerManagerUtils::ResetSnapshots(manager);
  // No reset time is set, so the default one is tested: 0.1 s brings the gain from 1 halfway to
  // 0.2, which is 0.6, and another 0.1 s completes the move.
  mixer->Update(0.1f);
  EXPECT_NEAR(effects->volume, 0.6f, 1e-5f);
  mixer->Update(0.1f);
  EXPECT_NEAR(effects->volume, 0.2f, 1e-6f);
}

class MixerSnapshotSceneFile : public SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterAnimationSoundComponents();
    const char* mixer = R"({"groups": [{"name": "A"}], "snapshots": [{"name": "On", "volumes": {"A": 1}},
                                                                  {"name": "Off", "volumes": {"A": 0}}]})";
    // Both files get the same text, so only the file name can tell the two mixers apart.
    Write(mixer, "one.json");
    Write(mixer, "two.json");
  }
  engine::Scene& LoadComponent(const std::string& component) {
    Write(R"({"objects": [{"name": "Mix", "components": [)" + component + "]}]}");
    return Load();
  }
};

TEST_F(MixerSnapshotSceneFile, SnapshotsAreNamedByMixerFileAndName) {
  engine::GameObject& object = LoadComponent(R"(
      {"type": "SetAudioMixerSnapshotFromFloatLerp", "transitionTime": 0.5,
       "snapshot1": {"mixer": "one.json", "snapshot": "On"}, "snapshot2": {"mixer": "one.json", "snapshot": "Off"}},
      {"type": "AudioMixerManager", "resetTransitionTime": 0.1,
       "defaultSnapshots": [{"mixer": "two.json", "snapshot": "On"}, null]},
      {"type": "AudioAtmoSelector"})").GetRoot(0);
  auto& lerp = *object.GetComponent<SetAudioMixerSnapshotFromFloatLerp>();
  EXPECT_EQ(lerp.snapshot1.get(), lerp.snapshot1.mixer->FindSnapshot("On"));
  // The snapshot is looked up in snapshot1's mixer on purpose: the pointers match only if both
  // references to one.json share a single mixer object.
  EXPECT_EQ(lerp.snapshot2.get(), lerp.snapshot1.mixer->FindSnapshot("Off"));
  auto& manager = *object.GetComponent<AudioMixerManager>();
  ASSERT_EQ(manager.defaultSnapshots.size(), 2u);
  EXPECT_NE(manager.defaultSnapshots[0].mixer, lerp.snapshot1.mixer);
  // A null entry keeps its place in the list as an empty reference instead of being dropped, hence
  // the size of 2.
  EXPECT_EQ(manager.defaultSnapshots[1].get(), nullptr);
}

TEST_F(MixerSnapshotSceneFile, RefusesBadSnapshotsNamingTheField) {
  // In the first row both snapshots exist in their files, so the differing mixers are the only
  // reason to refuse. In the second, one.json loads but has no snapshot called Loud. Errors in a
  // list must give the index as well.
  const Refusal<> cases[] = {
      {R"({"type": "SetAudioMixerSnapshotFromFloatLerp", "snapshot1": {"mixer": "one.json", "snapshot": "On"},
           "snapshot2": {"mixer": "two.json", "snapshot": "Off"}})",
       "field 'snapshot2': snapshot1 and snapshot2 must be snapshots of the same mixer"},
      {R"({"type": "SetAudioMixerSnapshotFromFloatLerp", "snapshot1": {"mixer": "one.json", "snapshot": "Loud"}})",
       "snapshot1"},
      {R"({"type": "SetAudioMixerSnapshotFromFloatLerp", "snapshot1": "On"})", "snapshot1"},
      {R"({"type": "SetAudioMixerSnapshotFromFloatLerp", "transitionTime": -1})", "transitionTime"},
      {R"({"type": "AudioMixerManager", "defaultSnapshots": [{"mixer": "none.json", "snapshot": "On"}]})",
       "defaultSnapshots[0]"},
      {R"({"type": "AudioMixerManager", "resetTransitionTime": "NaN"})", "resetTransitionTime"},
  };
  ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) { LoadComponent(component); });
}

}  // namespace
}  // namespace kestrune::testing

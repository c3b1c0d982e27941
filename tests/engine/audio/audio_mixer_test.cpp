/*
 * Checks the mixer's group tree, its timed snapshot blends and its messages for malformed mixer
 * files. The first two tests build groups and snapshots in code and step time by hand through
 * Update, so each expected volume is an exact fraction of a transition. The stages of the blend
 * test depend on their order, since each starts from the volumes the one before it left.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/files/resources.h"
#include "tests/support/refusals.h"
#include "tests/support/temp_folder.h"

namespace kestrune::testing {
namespace {

using engine::AudioMixer;

TEST(AudioMixer, GroupGainMultipliesDownTheTree) {
  AudioMixer mixer;
  auto& master = mixer.AddGroup("Master", nullptr, 0.5f);
  auto& music = mixer.AddGroup("Music", &master, 0.5f);
  auto& loops = mixer.AddGroup("Loops", &music, 0.8f);
  // The gain is a group's own volume times those of its ancestors: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(loops.effectiveGain(), 0.2f);
  EXPECT_FLOAT_EQ(master.effectiveGain(), 0.5f);
}

TEST(AudioMixer, SnapshotTransitionsMoveLinearlyOverRealTime) {
  AudioMixer mixer;
  auto& music = mixer.AddGroup("Music", nullptr, 1);
  auto& effects = mixer.AddGroup("Effects", nullptr, 1);
  auto& quiet = mixer.AddSnapshot("Quiet");
  quiet.levels = {{&music, 0.2f}};
  auto& loud = mixer.AddSnapshot("Loud");
  loud.levels = {{&music, 1.0f}, {&effects, 0.6f}};

  mixer.TransitionTo(quiet, 1);
  mixer.Update(0.5f);
  EXPECT_NEAR(music.volume, 0.6f, 1e-5f);
  EXPECT_FLOAT_EQ(effects.volume, 1);  // not named by the snapshot
  // The two steps add up to 1.1 s, past the 1 s asked for, so the volume must stop at the target
  // and not overshoot.
  mixer.Update(0.6f);
  EXPECT_NEAR(music.volume, 0.2f, 1e-6f);
  EXPECT_FALSE(mixer.transitioning());

  // Weighted blend: music 1/4 of the way from Quiet to Loud, effects only named by Loud.
  const engine::AudioMixerSnapshot* both[] = {&quiet, &loud};
  // Weights count by their share of the sum, 3/4 and 1/4, so music heads for 0.75 * 0.2 + 0.25 * 1
  // = 0.4. Quiet does not name effects and takes no share there, so that group heads for Loud's
  // full 0.6.
  const float weights[] = {3, 1};
  mixer.TransitionToSnapshots(both, weights, 2);
  mixer.Update(1);
  EXPECT_NEAR(music.volume, 0.2f + (0.4f - 0.2f) * 0.5f, 1e-5f);
  EXPECT_NEAR(effects.volume, 1 + (0.6f - 1) * 0.5f, 1e-5f);
  mixer.Update(1);
  EXPECT_NEAR(music.volume, 0.4f, 1e-5f);
  EXPECT_NEAR(effects.volume, 0.6f, 1e-5f);

  // Zero, negative or NaN weights change nothing; a zero time jumps.
  const float none[] = {0, -1};
  mixer.TransitionToSnapshots(both, none, 1);
  mixer.Update(1);
  EXPECT_NEAR(music.volume, 0.4f, 1e-5f);
  mixer.TransitionTo(loud, 0);
  EXPECT_FLOAT_EQ(music.volume, 1);
}

TEST(AudioMixer, BadFilesNameWhereTheyAreWrong) {
  TempFolder folder;
  engine::Resources::SetRoot(folder.path());
  const Refusal<> cases[] = {
      {R"({"groups": [{"name": "A", "parent": "B"}, {"name": "B"}]})", "parent must name a group listed before it"},
      {R"({"groups": [{"name": "A", "volume": 9}]})", "\"A\".volume: 9 is outside 0..4"},
      {R"({"groups": [{"name": "A"}], "snapshots": [{"name": "S", "volumes": {"X": 1}}]})", "no such group"},
      {R"({"groups": [{"name": "A"}, {"name": "A"}]})", "named twice"},
      {R"([1, 2])", "expected an object"},
  };
  int i = 0;
  std::string name;  // each row's own file
  ExpectRefusals(
      cases,
      [&](const std::string& text) {
        name = "mixer" + std::to_string(i++) + ".json";
        std::ofstream(folder.path() / name) << text;
        AudioMixer::LoadAsset(name);
      },
      [&](const Refusal<>&, const std::string& message) {
        EXPECT_NE(message.find(name), std::string::npos) << message;
      });
}

}  // namespace
}  // namespace kestrune::testing

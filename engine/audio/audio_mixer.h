#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kestrune::engine {

// An output group of the mix: a linear gain, under an optional parent group. A source's level is
// its own volume times the gains of its group and of every group above it.
class AudioMixerGroup {
 public:
  std::string name;
  float volume = 1;  // linear, 0..kMaxGain
  AudioMixerGroup* parent = nullptr;

  static constexpr float kMaxGain = 4;
  float effectiveGain() const;
};

// A stored set of group gains; groups it doesn't name keep their level when it is reached.
struct AudioMixerSnapshot {
  std::string name;
  struct Level {
    AudioMixerGroup* group;
    float volume;
  };
  std::vector<Level> levels;
};

// Groups and snapshots of one mix, loaded from a JSON file (assets/README.md). Moving to a
// snapshot, or to a weighted blend of several, is a linear move of every named group's gain over
// real time, made by Update.
class AudioMixer {
 public:
  static std::shared_ptr<AudioMixer> LoadAsset(const std::string& path);
  static constexpr std::size_t kMaxGroups = 256;  // groups in a file; snapshots too
  // Throws naming the group when there is none of that name.
  AudioMixerGroup& group(const std::string& name);
  AudioMixerGroup* FindGroup(const std::string& name);
  AudioMixerSnapshot* FindSnapshot(const std::string& name);

  AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr, float volume = 1);
  AudioMixerSnapshot& AddSnapshot(std::string name);

  void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
  // Each named group moves to the weighted mean of the snapshots naming it; negative or
  // non-finite weights count as 0, and when all are 0 nothing changes.
  void TransitionToSnapshots(std::span<const AudioMixerSnapshot* const> snapshots, std::span<const float> weights,
                             float seconds);
  void Update(float unscaledDelta);
  bool transitioning() const { return remaining_ > 0; }

  // Every loaded mixer, for the audio update (mixers live as assets for the whole run).
  static void UpdateAll(float unscaledDelta);

 private:
  struct Move {
    AudioMixerGroup* group;
    float from, to;
  };
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
  std::vector<Move> moves_;
  float length_ = 0, remaining_ = 0;
};

}  // namespace kestrune::engine

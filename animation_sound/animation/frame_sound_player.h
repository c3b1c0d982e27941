#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include <glm/vec3.hpp>

namespace kestrune {

namespace engine {
class GameObject;
}

// Where the sounds of animation frames go. The sound layer installs its own; until then the
// default records what would be played.
class IFrameSoundPlayer {
 public:
  virtual ~IFrameSoundPlayer() = default;
  // Plays a sound definition once at a world position for the animated object `owner`, not
  // following it, and not stopped when it is deactivated or goes away. volume is normalized
  // (0..1), pitch 1.
  virtual void Play(const std::string& sound, engine::GameObject& owner, const glm::vec3& position,
                    float volume) = 0;
};

// Keeps the last kCapacity plays, oldest dropped, so a long run never grows it without bound.
class RecordingFrameSoundPlayer : public IFrameSoundPlayer {
 public:
  struct Played {
    std::string sound;
    glm::vec3 position;
    float volume;
  };
  static constexpr std::size_t kCapacity = 256;

  void Play(const std::string& sound, engine::GameObject&, const glm::vec3& position, float volume) override {
    if (played.size() == kCapacity) played.pop_front();
    played.push_back({sound, position, volume});
    ++total;
  }

  std::deque<Played> played;
  long long total = 0;
};

struct FrameSounds {
  // The installed player; else, while an audio root is enabled, one that plays each sound
  // definition through the sound pool; else the process-wide recorder.
  static IFrameSoundPlayer& player();
  static RecordingFrameSoundPlayer& recorder();
  // Null restores the recorder. The caller keeps the player alive while it is installed.
  static void SetPlayer(IFrameSoundPlayer* player);
  // Back to the start: no installed player, an empty recorder, and the sound pool's player
  // forgets which sound files failed (a reset hook).
  static void Reset();
};

}  // namespace kestrune

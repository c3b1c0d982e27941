#pragma once

#include <memory>

#include "engine/core/objects/component.h"

namespace kestrune::engine {

class AudioClip;
class AudioMixerGroup;

// A sound on a scene object. Only while it plays (or waits for a delayed start) does it take
// part in the audio update, and only then may it hold a voice of the device; without one it
// keeps time silently until a voice is free.
//
// Spatial sound is worked out here rather than by the library: the distance to the listener
// gives a linear roll-off from 1 at minDistance to 0 at maxDistance, the direction gives the
// pan, and spatialBlend mixes both with plain stereo (0: no roll-off, centred).
class AudioSource : public Component {
  KESTRUNE_COMPONENT(AudioSource, Component)

 public:
  std::shared_ptr<AudioClip> clip;
  AudioMixerGroup* outputAudioMixerGroup = nullptr;  // none: straight to the output
  float volume = 1;        // 0..1
  // Playback rate; kept within kMinPitch..kMaxPitch when applied, so a pitch that follows the
  // time scale down to 0 (or a NaN) still plays, very slowly, and never reaches the library.
  float pitch = 1;
  bool loop = false;
  float spatialBlend = 0;  // 0..1
  float minDistance = 1;
  float maxDistance = 500;
  int priority = 128;      // 0 most important .. 256 least
  float spread = 0;        // degrees; only 0 is supported
  float dopplerLevel = 0;  // doppler is off in this game

  static constexpr float kMinPitch = 0.01f, kMaxPitch = 4.0f;

  // Starts at time(): 0, or where SetTime put a stopped source (a playback offset). Playing
  // a source that already plays starts it over from 0.
  void Play();
  // Starts after `seconds` of real time; meanwhile isPlaying is true.
  void PlayDelayed(float seconds);
  // Ends the sound and rewinds it to 0 (also when the clip ends on its own).
  void Stop();
  bool isPlaying() const { return state_ != State::Stopped; }
  bool isWaiting() const { return state_ == State::Waiting; }
  float startDelay() const { return delay_; }  // real seconds left before a delayed start
  bool hasVoice() const { return voice_ >= 0; }
  // Seconds into the clip; settable before Play to start part-way or while playing to jump.
  // A time at or past the clip's end is clamped just below it, so a source set to its end
  // still has a sample to play.
  float time() const { return playhead_; }
  void SetTime(float seconds);

  // The audio update: delayed starts, ends, voices and what each voice plays.
  static void UpdateAll(float unscaledDelta);
  static int playingCount();

  // The device calls this when it takes the voice back (stealing, closing).
  void LoseVoice();
  void OnDisable() override;

 private:
  enum class State { Stopped, Waiting, Playing };
  void Halt();  // Stop without rewinding
  void Start(float lateBy);
  void Update(float dt);
  void TryVoice(bool mayTake);
  void ApplyToVoice(bool restart);
  void Join();
  void Leave();

  State state_ = State::Stopped;
  float delay_ = 0;
  float playhead_ = 0;
  int voice_ = -1;
  int activePlace_ = -1;  // in the list of playing sources
};

// The one real listener: sources are heard from this object's position and orientation
// (x right, y up, z forward). The first enabled listener is used.
class AudioListener : public Component {
  KESTRUNE_COMPONENT(AudioListener, Component)

 public:
  void OnEnable() override;
  void OnDisable() override;
  static AudioListener* current();
};

}  // namespace kestrune::engine

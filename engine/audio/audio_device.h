#pragma once

#include <string>
#include <vector>

namespace kestrune::engine {

class AudioSource;

// The one audio device and its voices. On a desktop the game opens the default output; with
// ALSOFT_DRIVERS=null, or with no device at all, it runs silently (one warning) and sources
// still play in time without sound. Tests open the loopback device and render the mix
// themselves, which is exact and needs no sound card.
//
// A voice is an OpenAL source. Only a sound that is playing holds one; when all are taken, a
// new sound takes the voice of the least important one playing (a larger priority number is
// less important, as with the sources) or, if none is less important, plays on without a
// voice until one is free. So any number of sounds can be asked for.
class AudioDevice {
 public:
  enum class Mode { Closed, Output, Loopback, Silent };
  static constexpr int kMaxVoices = 256;

  // Opens the default output unless a device is open already.
  static void EnsureOpen();
  // Opens (reopening) the loopback device: stereo float at sampleRate, at most maxVoices voices.
  static void OpenLoopback(int sampleRate = 48000, int maxVoices = kMaxVoices);
  // Reopens the default output when the device's audio configuration changed since it was
  // opened (its sample rate is used); the audio update calls it every frame.
  static void FollowConfiguration();
  // Closes the device: every source gives up its voice, then the voices, the context and the
  // device go, in that order. Closing a closed device does nothing.
  static void Close();

  static Mode mode();
  static bool audible();  // a context exists (output or loopback)
  // Raised by every open, so clip buffers of a closed device are remade.
  static int generation();
  static int sampleRate();
  static int voiceCount();
  static int voicesInUse();

  // Loopback only: mixes `frames` stereo frames into `out` (2 × frames floats).
  static void Render(float* out, int frames);
  static void Render(std::vector<float>& out, int frames);

  // Voices. Acquire returns a voice index, or -1 when none could be had for that priority.
  static int AcquireVoice(AudioSource& source, int priority);
  static void ReleaseVoice(int voice);
  static unsigned VoiceName(int voice);
};

// Closes the audio device when it goes out of scope, however the scope is left. The game holds
// one for its whole run: an output that is never closed leaves, for instance, a recording whose
// header was never given its length.
class AudioDeviceGuard {
 public:
  AudioDeviceGuard() = default;
  ~AudioDeviceGuard() { AudioDevice::Close(); }
  AudioDeviceGuard(const AudioDeviceGuard&) = delete;
  AudioDeviceGuard& operator=(const AudioDeviceGuard&) = delete;
};

}  // namespace kestrune::engine

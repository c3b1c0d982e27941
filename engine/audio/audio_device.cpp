#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"

namespace kestrune::engine {

namespace {
struct Voice {
  ALuint name = 0;
  AudioSource* owner = nullptr;  // the playing source holding it; it gives it back on stop
  int priority = 0;
};

struct State {
  AudioDevice::Mode mode = AudioDevice::Mode::Closed;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
  int generation = 0;
  int sampleRate = 48000;
  std::vector<Voice> voices;
  std::vector<int> free;  // a stack of voice indexes
  bool warned = false;
  int configuration = 0;  // the audio configuration version the output was opened with
};
State& S() {
  static auto& state = *new State;
  return state;
}

extern "C" void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft, and the ALSA library it opens beneath it, print their own error lines while the
// output is looked for: about nine without a sound card, before the game's one warning. Unless
// the user chose the library's log level, both are quieted for the whole process before the
// library is first used (it reads ALSOFT_LOGLEVEL once, at its first call).
void QuietLibraryLogs() {
  static const bool quieted = [] {
    if (std::getenv("ALSOFT_LOGLEVEL")) return false;
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    // The handle stays open: ALSA keeps the handler for the process.
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY))
      if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&SilentAlsaError);
    return true;
  }();
  (void)quieted;
}

void MakeVoices(int max) {
  auto& s = S();
  s.voices.clear();
  s.free.clear();
  for (int i = 0; i < max; ++i) {
    ALuint name = 0;
    alGenSources(1, &name);
    if (alGetError() != AL_NO_ERROR) break;  // the device's limit
    alSourcef(name, AL_DOPPLER_FACTOR, 0.0f);
    alSourcei(name, AL_SOURCE_RELATIVE, AL_TRUE);
    s.voices.push_back({name, nullptr, 0});
  }
  for (int i = static_cast<int>(s.voices.size()) - 1; i >= 0; --i) s.free.push_back(i);
}

bool MakeContext(ALCdevice* device, const ALCint* attributes, int maxVoices) {
  auto& s = S();
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    return false;
  }
  s.device = device;
  s.context = context;
  ++s.generation;
  // Positions are worked out by the audio update (relative to the listener, with our own
  // linear roll-off), so the library's distance model and doppler are off.
  alDistanceModel(AL_NONE);
  alDopplerFactor(0.0f);
  MakeVoices(maxVoices);
  return true;
}

void GoSilent(std::string_view why) {
  auto& s = S();
  s.mode = AudioDevice::Mode::Silent;
  if (!s.warned) Log::Warning(std::string("audio: ") + std::string(why) + "; the game runs without sound");
  s.warned = true;
}
}  // namespace

void AudioDevice::EnsureOpen() {
  auto& s = S();
  if (s.mode != Mode::Closed) return;
  QuietLibraryLogs();
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  if (drivers && std::string_view(drivers) == "null") return GoSilent("ALSOFT_DRIVERS=null");
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return GoSilent("no audio output device");
  // The configured rate when it is a sensible one.
  const int configured = Device::GetAudioConfiguration().sampleRate;
  const ALCint rate = configured >= 8000 && configured <= 192000 ? configured : 48000;
  const ALCint attributes[] = {ALC_MONO_SOURCES, kMaxVoices, ALC_FREQUENCY, rate, 0};
  s.configuration = Device::settings().audioConfigurationVersion;
  if (!MakeContext(device, attributes, kMaxVoices)) {
    alcCloseDevice(device);
    return GoSilent("the audio device gave no context");
  }
  s.mode = Mode::Output;
}

void AudioDevice::OpenLoopback(int sampleRate, int maxVoices) {
  Close();
  QuietLibraryLogs();
  auto& s = S();
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* device = open ? open(nullptr) : nullptr;
  s.render = device ? reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT")) : nullptr;
  if (!device || !s.render) {
    if (device) alcCloseDevice(device);
    return GoSilent("no loopback device");
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                               ALC_MONO_SOURCES, maxVoices, 0};
  if (!MakeContext(device, attributes, maxVoices)) {
    alcCloseDevice(device);
    return GoSilent("the loopback device gave no context");
  }
  s.sampleRate = sampleRate;
  s.mode = Mode::Loopback;
}

void AudioDevice::Close() {
  auto& s = S();
  for (int i = 0; i < static_cast<int>(s.voices.size()); ++i)
    if (s.voices[i].owner) s.voices[i].owner->LoseVoice();
  if (s.context) {
    for (auto& v : s.voices) alDeleteSources(1, &v.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
  }
  if (s.device) alcCloseDevice(s.device);
  s.voices.clear();
  s.free.clear();
  s.context = nullptr;
  s.device = nullptr;
  s.render = nullptr;
  s.mode = Mode::Closed;
}

void AudioDevice::FollowConfiguration() {
  auto& s = S();
  if (s.mode != Mode::Output || s.configuration == Device::settings().audioConfigurationVersion) return;
  // Playing sources lose their voices and keep time without them until the new device gives
  // them voices again.
  Close();
  EnsureOpen();
}

AudioDevice::Mode AudioDevice::mode() { return S().mode; }
bool AudioDevice::audible() { return S().context != nullptr; }
int AudioDevice::generation() { return S().generation; }
int AudioDevice::sampleRate() { return S().sampleRate; }
int AudioDevice::voiceCount() { return static_cast<int>(S().voices.size()); }
int AudioDevice::voicesInUse() { return voiceCount() - static_cast<int>(S().free.size()); }

void AudioDevice::Render(float* out, int frames) {
  auto& s = S();
  if (s.mode != Mode::Loopback || frames <= 0) return;
  s.render(s.device, out, frames);
}

void AudioDevice::Render(std::vector<float>& out, int frames) {
  out.resize(static_cast<std::size_t>(frames) * 2);
  Render(out.data(), frames);
}

int AudioDevice::AcquireVoice(AudioSource& source, int priority) {
  auto& s = S();
  if (s.voices.empty()) return -1;
  int voice = -1;
  if (!s.free.empty()) {
    voice = s.free.back();
    s.free.pop_back();
  } else {
    // Steal from the least important voice, and only one less important than the asker.
    int worst = -1;
    for (int i = 0; i < static_cast<int>(s.voices.size()); ++i)
      if (s.voices[i].priority > priority && (worst < 0 || s.voices[i].priority > s.voices[worst].priority)) worst = i;
    if (worst < 0) return -1;
    s.voices[worst].owner->LoseVoice();  // gives it back to the free stack
    voice = s.free.back();
    s.free.pop_back();
  }
  s.voices[voice].owner = &source;
  s.voices[voice].priority = priority;
  return voice;
}

void AudioDevice::ReleaseVoice(int voice) {
  auto& s = S();
  if (voice < 0 || voice >= static_cast<int>(s.voices.size()) || !s.voices[voice].owner) return;
  const ALuint name = s.voices[voice].name;
  alSourceStop(name);
  alSourcei(name, AL_BUFFER, 0);
  s.voices[voice].owner = nullptr;
  s.free.push_back(voice);
}

unsigned AudioDevice::VoiceName(int voice) { return S().voices[static_cast<std::size_t>(voice)].name; }

}  // namespace kestrune::engine

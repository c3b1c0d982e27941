#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/enum_names.h"
#include "engine/platform/system_language.h"

namespace kestrune::engine {

// The kinds of player and editor the game knows. On Linux the game runs as LinuxPlayer, or as
// LinuxEditor with --dev; a device profile (tests, --device) can stand for any other.
enum class RuntimePlatform {
  OSXEditor,
  OSXPlayer,
  WindowsPlayer,
  WindowsEditor,
  IPhonePlayer,
  Android,
  LinuxPlayer,
  LinuxEditor,
  WebGLPlayer,
};

// Speaker layouts the audio layer can open the device with.
enum class AudioSpeakerMode { Mono, Stereo, Quad, Surround, Mode5point1, Mode7point1, Prologic };

// Facts about the device the game runs on. One instance serves the whole program; the app fills
// it at start-up (from SDL on the desktop, or from a profile) and tests set what they need.
struct DeviceInfo {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool isEditor = false;   // running "in the editor": the development mode
  int screenWidth = 1280;  // pixels; 0 while the window is minimised
  int screenHeight = 720;  // pixels
  float dpi = 96;          // 0 when the device can't tell
  int refreshRate = 60;    // Hz
  int systemMemoryMB = 8192;
  std::string absoluteURL;  // the page address on the web; from --url here, else empty
  SystemLanguage systemLanguage = SystemLanguage::English;  // from the preferred locales at start-up
};

// How the audio layer opens its device. The game changes it through
// Device::ResetAudioConfiguration; the audio layer reads it whenever `version` has moved.
struct AudioConfiguration {
  AudioSpeakerMode speakerMode = AudioSpeakerMode::Stereo;
  int dspBufferSize = 1024;  // samples
  int sampleRate = 48000;    // Hz
  int numRealVoices = 32;
  int numVirtualVoices = 512;
  bool operator==(const AudioConfiguration&) const = default;
};

// Settings the game hands to the engine: the frame-rate target and vsync count, which the loop
// honours itself where the display can't; the audio configuration; the texture quality.
struct ApplicationSettings {
  int targetFrameRate = -1;  // -1: the platform's default
  int vSyncCount = 1;
  AudioConfiguration audio;
  int audioConfigurationVersion = 0;  // raised by every ResetAudioConfiguration
  // 0: textures at full resolution, 1: half, 2: a quarter...
  int masterTextureLimit = 0;
  // Where the desktop folder is taken to be when neither XDG_DESKTOP_DIR nor HOME is set.
  std::string desktopFolder;
};

namespace Device {
DeviceInfo& info();
ApplicationSettings& settings();
// Back to the defaults above; tests call it between cases.
void Reset();

const AudioConfiguration& GetAudioConfiguration();
// Takes a new audio configuration; the audio layer reopens its device with it.
void ResetAudioConfiguration(const AudioConfiguration& config);

// Named device profiles, so every platform branch can run on Linux: "desktop", "editor",
// "windows", "android", "iphone", "web". Applying one replaces the device facts; an unknown
// name throws std::invalid_argument listing the known ones.
void UseProfile(std::string_view name);
std::vector<std::string> ProfileNames();
}  // namespace Device

}  // namespace kestrune::engine

template <>
struct kestrune::engine::EnumNames<kestrune::engine::RuntimePlatform> {
  using E = kestrune::engine::RuntimePlatform;
  static constexpr std::array<std::pair<std::string_view, E>, 9> values{{
      {"OSXEditor", E::OSXEditor},
      {"OSXPlayer", E::OSXPlayer},
      {"WindowsPlayer", E::WindowsPlayer},
      {"WindowsEditor", E::WindowsEditor},
      {"IPhonePlayer", E::IPhonePlayer},
      {"Android", E::Android},
      {"LinuxPlayer", E::LinuxPlayer},
      {"LinuxEditor", E::LinuxEditor},
      {"WebGLPlayer", E::WebGLPlayer},
  }};
};

template <>
struct kestrune::engine::EnumNames<kestrune::engine::AudioSpeakerMode> {
  using E = kestrune::engine::AudioSpeakerMode;
  static constexpr std::array<std::pair<std::string_view, E>, 7> values{{
      {"Mono", E::Mono},
      {"Stereo", E::Stereo},
      {"Quad", E::Quad},
      {"Surround", E::Surround},
      {"Mode5point1", E::Mode5point1},
      {"Mode7point1", E::Mode7point1},
      {"Prologic", E::Prologic},
  }};
};

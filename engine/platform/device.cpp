/*
 * Keeps the device facts and the application settings in a single object reached through State(),
 * so every caller reads and changes the same data through the references it gets. A profile
 * overwrites the device half only, while a reset puts both halves back to their defaults.
 */
#include "engine/platform/device.h"

#include <array>
#include <stdexcept>

namespace kestrune::engine {

namespace {
struct DeviceState {
  DeviceInfo info;
  ApplicationSettings settings;
};
// Built on first use, so it is ready even for a caller that runs during static initialisation.
DeviceState& State() {
  static DeviceState state;
  return state;
}

struct Profile {
  std::string_view name;
  RuntimePlatform platform;
  bool isEditor;
  int width, height;
  float dpi;
  int refreshRate;
  int memoryMB;
};

// Typical devices of each kind; the iPhone stands for a small-memory device.
constexpr std::array<Profile, 6> kProfiles{{
    {"desktop", RuntimePlatform::LinuxPlayer, false, 1280, 720, 96, 60, 8192},
    {"editor", RuntimePlatform::LinuxEditor, true, 1280, 720, 96, 60, 16384},
    {"windows", RuntimePlatform::WindowsPlayer, false, 1920, 1080, 96, 60, 8192},
    {"android", RuntimePlatform::Android, false, 2340, 1080, 420, 60, 4096},
    {"iphone", RuntimePlatform::IPhonePlayer, false, 1334, 750, 326, 60, 1700},
    {"web", RuntimePlatform::WebGLPlayer, false, 1280, 720, 96, 60, 4096},
}};
}  // namespace

DeviceInfo& Device::info() { return State().info; }
ApplicationSettings& Device::settings() { return State().settings; }
// Assigns in place: references from info() and settings() stay valid and now show the defaults.
// The audio configuration version returns to 0 too.
void Device::Reset() { State() = DeviceState{}; }

const AudioConfiguration& Device::GetAudioConfiguration() { return State().settings.audio; }

void Device::ResetAudioConfiguration(const AudioConfiguration& config) {
  State().settings.audio = config;
  // Raised even when the new configuration equals the old one, so each call shows as a change.
  ++State().settings.audioConfigurationVersion;
}

// absoluteURL and systemLanguage are not part of a profile and keep their values. An unknown name
// changes nothing, since the throw comes after the search.
void Device::UseProfile(std::string_view name) {
  for (const Profile& p : kProfiles) {
    if (p.name != name) continue;
    DeviceInfo& d = info();
    d.platform = p.platform;
    d.isEditor = p.isEditor;
    d.screenWidth = p.width;
    d.screenHeight = p.height;
    d.dpi = p.dpi;
    d.refreshRate = p.refreshRate;
    d.systemMemoryMB = p.memoryMB;
    return;
  }
  std::string known;
  for (const Profile& p : kProfiles) known += (known.empty() ? "" : ", ") + std::string(p.name);
  throw std::invalid_argument("Unknown device profile '" + std::string(name) + "' (known: " + known + ")");
}

std::vector<std::string> Device::ProfileNames() {
  std::vector<std::string> names;
  for (const Profile& p : kProfiles) names.emplace_back(p.name);
  return names;
}

}  // namespace kestrune::engine

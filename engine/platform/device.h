#pragma once

#include <string>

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

// Facts about the device the game runs on. One instance serves the whole program; the app fills
// it at start-up and tests set what they need.
struct DeviceInfo {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool isEditor = false;     // running "in the editor": the development mode
  int screenWidth = 1280;    // pixels
  int screenHeight = 720;    // pixels
  float dpi = 96;            // 0 when the device can't tell
  int refreshRate = 60;      // Hz
  int systemMemoryMB = 8192;
};

// Settings the game hands to the engine: the frame-rate target and vsync count, which the loop
// honours itself where the display can't.
struct ApplicationSettings {
  int targetFrameRate = -1;  // -1: the platform's default
  int vSyncCount = 1;
};

namespace Device {
DeviceInfo& info();
ApplicationSettings& settings();
// Back to the defaults above; tests call it between cases.
void Reset();
}  // namespace Device

}  // namespace kestrune::engine

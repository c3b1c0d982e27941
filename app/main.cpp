#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <SDL.h>
#include <exception>
#include <filesystem>
#include <fmt/format.h>
#include <iostream>
#include <vector>

#include "app/capture_requests.h"
#include "app/game_registration.h"
#include "app/physics_debug_view.h"
#include "app/sound_recording.h"
#include "engine/audio/audio_device.h"
#include "engine/core/files/build_list.h"
#include "engine/core/files/asset_prefetch.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/engine_reset.h"
#include "engine/input/scripted_input_device.h"
#include "engine/input/sdl_keyboard_events.h"
#include "engine/loop/application.h"
#include "engine/loop/clock.h"
#include "engine/loop/player_loop.h"
#include "engine/platform/device.h"
#include "engine/platform/file_size_signal.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/jobs.h"
#include "engine/platform/log.h"
#include "engine/platform/screen_capture.h"
#include "engine/platform/web_link.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/window.h"
#include "engine/ui/canvas_drawing.h"
#include "framework/system/frame_order_report.h"
#include "framework/system/system_registry.h"

#ifndef KESTRUNE_ASSET_DIR
#define KESTRUNE_ASSET_DIR "assets"
#endif

using namespace kestrune;

namespace {

constexpr int kUsageError = 2;

// A frame count as the game holds it: an int from 0. CLI11's own range check prints the bounds of
// a double (a 300-digit number) and a number beyond an int as "could not convert".
std::string CheckFrameCount(std::string& text) {
  int frames = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
  if (error == std::errc{} && end == text.data() + text.size() && frames >= 0) return {};
  return fmt::format(
      "'{}' is not a frame count: give a whole number from 0 (run until the window closes) to {}", text,
      std::numeric_limits<int>::max());
}

// A headless run shows nothing to anybody: a web-link button it clicks names the address in the
// log instead of starting the system's browser.
class LoggingUrlOpener : public engine::UrlOpener {
 public:
  bool Open(const std::string& url, std::string& /*failure*/) override {
    engine::Log::Info(fmt::format("Web page not opened in a headless run: {}", url));
    return true;
  }
};

// A window size "WxH" in pixels, each side 64 to 8192.
constexpr int kMinWindowSide = 64, kMaxWindowSide = 8192;
bool ParseWindowSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  const auto side = [](std::string_view part, int& out) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    return error == std::errc{} && end == part.data() + part.size() && out >= kMinWindowSide && out <= kMaxWindowSide;
  };
  return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}
std::string CheckWindowSize(std::string& text) {
  int width = 0, height = 0;
  if (ParseWindowSize(text, width, height)) return {};
  return fmt::format("'{}' is not a window size: give WIDTHxHEIGHT in pixels, each {} to {} (e.g. 1280x720)", text,
                     kMinWindowSide, kMaxWindowSide);
}

struct Options {
  bool headless = false;
  int frames = 0;
  bool dev = false;
  bool report = false;
  bool tsv = false;
  std::string assets = KESTRUNE_ASSET_DIR;
  std::string scene;  // empty: the build list's scene 0, the start of the game
  std::string device;  // a device profile; empty: the real device
  std::string url;
  std::string input;  // a scripted input timeline; empty: the real devices
  std::vector<std::string> captures;  // FRAME:FILE.png
  std::string record;  // a headless run's sound, as a wave file; empty: none
  int windowWidth = 1280, windowHeight = 720;  // --window; also the screen of a headless run
  bool windowSet = false;
};

// Device facts: a chosen profile, or what SDL reports once the window is open; --dev then
// stands for the editor.
void SetUpDevice(const Options& options) {
  engine::DeviceInfo& info = engine::Device::info();
  if (!options.device.empty()) engine::Device::UseProfile(options.device);
  else info.systemLanguage = engine::Device::ReadSystemLanguage();
  info.absoluteURL = options.url;
  if (options.windowSet) {
    info.screenWidth = options.windowWidth;
    info.screenHeight = options.windowHeight;
  }
  if (options.dev) {
    info.isEditor = true;
    info.platform = engine::RuntimePlatform::LinuxEditor;
  }
}

// The game starts at build index 0, which loads the rest; --scene starts one file alone instead.
void LoadStartScene(const Options& options) {
  if (options.scene.empty())
    engine::LoadBootScene();
  else
    engine::SceneFile::Load(options.scene);
}

// Runs one frame of fixed time, and records its sound when asked.
void RunFixedFrame(engine::FakeTimeSource& time, SoundRecording* recording) {
  const double delta = time.NextFrameDelta();
  engine::PlayerLoop::RunFrame(delta);
  if (recording) recording->Add(delta);
}

int RunHeadless(const Options& options) {
  std::optional<SoundRecording> recording;
  if (!options.record.empty()) recording.emplace(options.record);
  LoadStartScene(options);
  // A fixed delta per frame makes a headless run repeatable.
  engine::FakeTimeSource time(1.0 / 60.0);
  int i = 0;
  for (; i < options.frames && !engine::Application::quitRequested(); ++i) RunFixedFrame(time, recording ? &*recording : nullptr);
  if (recording) recording->Finish();
  engine::Log::Info(fmt::format("Ran {} frames headless", i));
  return engine::Application::exitStatus();
}

// Without a display SDL falls back to a driver that draws nowhere; unless that was asked for,
// a window run would then go on for ever with nothing to see and no way to close it.
bool HasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return true;
  return driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
}

// A game that can't go on has logged why; a window on a real display also shows it in a dialog
// (where SDL can open one), since the person in front of it may see no log. Headless and
// offscreen runs never wait on a dialog.
void ShowFailure(const Options& options) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (options.headless || !driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")
    return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Kestrune can't go on", engine::Application::errorMessage().c_str(),
                           nullptr);
}

// Draws every frame through the scene's cameras, with the physics outlines on top. Headless, the
// window is offscreen (SDL_VIDEODRIVER=offscreen) and frames take a fixed delta.
int RunWindow(const Options& options, const CaptureRequests& captures) {
  if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
  auto window = engine::Window::Open("Kestrune", options.windowWidth, options.windowHeight);
  window->SetEventHook(&engine::FeedKeyboard);
  if (!options.headless && !HasDisplay()) {
    engine::Log::Error(fmt::format(
        "No display to show a window on (the video driver is '{}'): run with --headless --frames N, or "
        "under xvfb-run",
        SDL_GetCurrentVideoDriver()));
    return 1;
  }
  // Before the scene loads, so start-up reads the real device.
  if (options.device.empty()) window->FillDeviceInfo(engine::Device::info());
  std::optional<SoundRecording> recording;
  if (!options.record.empty()) recording.emplace(options.record);
  LoadStartScene(options);
  PhysicsDebugView physicsView;
  engine::DrawList drawList;
  drawList.SetOverlaySource(&engine::CanvasDrawing::BuildOverlay);
  int frame = 1;
  engine::PlayerLoop::SetRenderHook([&] {
    // Headless, only the frames captured are drawn: nothing the game does reads back what was
    // drawn, and a frame costs the software renderer about 14 ms, so a long run with a few
    // pictures stays quick.
    if (options.headless && captures.After(frame).empty()) return;
    if (engine::Camera::allCameras().empty()) window->Clear(0.53f, 0.75f, 0.86f);
    drawList.RenderAllCameras();
    // Collider outlines and debug lines are a development aid; a scene without a camera shows
    // nothing else.
    if (options.dev || engine::Camera::allCameras().empty())
      physicsView.Draw(static_cast<float>(window->width()) / static_cast<float>(std::max(1, window->height())));
  });
  engine::RealTimeSource realTime;
  engine::FakeTimeSource fixedTime(1.0 / 60.0);
  engine::FramePacer pacer;
  for (; window->PollEvents() && !engine::Application::quitRequested() && (options.frames == 0 || frame <= options.frames);
       ++frame) {
    if (options.headless) RunFixedFrame(fixedTime, recording ? &*recording : nullptr);
    else engine::PlayerLoop::RunFrame(realTime.NextFrameDelta());
    for (const std::string& file : captures.After(frame)) engine::ScreenCapture::CaptureScreenshot(file);
    window->Present();
    if (options.headless) continue;
    // The display's vsync gives its full rate; a lower target frame rate is kept by waiting.
    pacer.Wait(engine::FramePacer::TargetFramesPerSecond(engine::Device::settings(), engine::Device::info().refreshRate));
  }
  if (recording) recording->Finish();
  if (engine::Application::exitStatus() != 0) {
    ShowFailure(options);
    return engine::Application::exitStatus();
  }
  // A screenshot asked for and not written fails the run, whatever else it did.
  if (captures.lastFrame() >= frame) {
    engine::Log::Error(fmt::format("No screenshot after frame {}: the window closed after frame {}",
                                   captures.lastFrame(), frame - 1));
    return 1;
  }
  if (const int failed = engine::ScreenCapture::failureCount(); failed > 0) {
    engine::Log::Error(fmt::format("{} screenshot(s) could not be written", failed));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::FileSizeSignal::Ignore();
  // Closes the audio device on every way out of main, the error paths too.
  engine::AudioDeviceGuard audio;
  CLI::App app{"Kestrune, a play application for young children"};
  Options options;
  app.add_flag("--headless", options.headless, "Run without a window, with a fixed frame time");
  app.add_option("--frames", options.frames, "Stop after this many frames (0: until the window closes)")
      ->check(CLI::Validator(CheckFrameCount, "FRAMES"));
  app.add_flag("--dev", options.dev, "Development mode: behave as when running in the editor");
  CLI::Option* report = app.add_flag("--frame-order-report", options.report,
                                     "Print which systems of the frame order are built");
  app.add_flag("--tsv", options.tsv, "With --frame-order-report: one tab-separated line per entry")
      ->needs(report);
  app.add_option("--assets", options.assets, "The asset folder");
  app.add_option("--scene", options.scene, "Start with this scene file alone, below the asset folder (default: the game from build index 0)");
  app.add_option("--device", options.device, "Act as this device: desktop, editor, windows, android, iphone, web");
  app.add_option("--url", options.url, "The page address the game reads its parameters from");
  app.add_option("--input", options.input, "Replay pointers and keys from this JSON timeline instead of the devices");
  app.add_option("--capture", options.captures, "FRAME:FILE.png: write a screenshot after that frame (from 1); repeatable");
  app.add_option("--record", options.record,
                 "FILE.wav: with --headless, write the run's sound (mono, 24 kHz), each frame's sound at its frame's time");
  std::string windowSize;
  app.add_option("--window", windowSize, "WIDTHxHEIGHT: the window's size in pixels (default 1280x720), also the screen of a headless run")
      ->check(CLI::Validator(CheckWindowSize, "WxH"));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end well; every other mistake on the command line is a usage error.
    app.exit(e);
    return e.get_exit_code() == 0 ? 0 : kUsageError;
  }
  if (!windowSize.empty()) {
    ParseWindowSize(windowSize, options.windowWidth, options.windowHeight);
    options.windowSet = true;
  }

  SystemRegistry& registry = SystemRegistry::Global();
  RegisterGameTypes(registry);
  if (options.report) {
    WriteFrameOrderReport(registry, std::cout, options.tsv);
    return 0;
  }
  if (options.headless && options.frames <= 0) {
    std::cerr << "--headless needs --frames N\n";
    return kUsageError;
  }
  if (!options.record.empty() && !options.headless) {
    std::cerr << "--record needs --headless: a window's sound goes to the sound card\n";
    return kUsageError;
  }

  CaptureRequests captures;
  try {
    for (const std::string& request : options.captures) captures.Add(request);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return kUsageError;
  }
  if (options.frames > 0 && captures.lastFrame() > options.frames) {
    std::cerr << fmt::format("--capture: no frame {} to capture, the run stops after frame {}\n",
                             captures.lastFrame(), options.frames);
    return kUsageError;
  }

  try {
    SetUpDevice(options);
    if (!options.input.empty()) engine::Input::SetDevice(engine::ScriptedInputDevice::Load(options.input));
    engine::Resources::SetRoot(options.assets);
    engine::BuildList::Load();
    // A headless run is repeatable: fixed frame times, and scene loads that take the same frames on
    // every machine (jobs on the main thread, each load step doing its whole stage).
    std::optional<engine::WorkerLimit> oneThread;
    if (options.headless) {
      engine::WebLink::SetOpener(std::make_unique<LoggingUrlOpener>());
      oneThread.emplace(1);
      engine::AssetPrefetch::SetRepeatable(true);
    }
    // Screenshots need a drawn frame, so a headless run that takes them draws offscreen.
    return options.headless && captures.empty() ? RunHeadless(options) : RunWindow(options, captures);
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    return 1;
  }
}

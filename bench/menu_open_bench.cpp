// The first opening of the menu over the running game, drawn: the game starts from build index
// 0 in a fresh offscreen window (a new GL context, so nothing the driver compiled before is
// reused) and the asset cache is cold, as at launch; once the first level's first scene runs,
// the menu state is entered as the Home button does, and the frames of the opening are timed.
// Every frame ends in glFinish, so a frame's time includes the drawing it asked for (the
// software renderer draws on its own threads).
//
// The measured time is the longest frame of the opening (the frame the menu is entered in and
// the few after it). Counters: `longest_open_frame_ms` (the same), `running_frame_ms` (the mean
// frame of the running level just before: the peer), `open_over_running`, and
// `longest_loading_frame_ms` (the longest frame of the loading screen once the start-up's first
// frames are past) and `longest_start_frame_ms` (the longest of those first frames: the scene
// files' parse, the first shaders, and the preview texture made ahead, whose first mipmap
// generation compiles the driver's blit).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "app/game_registration.h"
#include "engine/core/files/build_list.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/device.h"
#include "engine/platform/preference_store.h"
#include "engine/render/draw_list.h"
#include "engine/render/window.h"
#include "engine/ui/canvas_drawing.h"
#include "framework/system/all_instances.h"
#include "framework/system/system_registry.h"
#include "framework/ui_states/object_fsm.h"
#include "presentation/ui/loading/ui_state_loading.h"
#include "scenes/values/entry_point_address.h"
#include "scenes/values/game_scene_manager.h"

namespace kestrune {
namespace {

constexpr double kFrameDelta = 1.0 / 60.0;
constexpr int kBootFrames = 12;      // the start-up's own first frames (scene parse, first shaders)
constexpr int kMaxFrames = 1200;     // a start that takes longer has hung
constexpr int kRunningFrames = 30;   // frames of the running level timed as the peer
constexpr int kOpeningFrames = 6;    // the frame the menu is entered in and those after it

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double TimedFrame() {
  const auto start = std::chrono::steady_clock::now();
  engine::PlayerLoop::RunFrame(kFrameDelta);
  glFinish();
  return Ms(std::chrono::steady_clock::now() - start);
}

void RegisterGameTypesOnce() {
  static const bool registered = [] {
    RegisterGameTypes(SystemRegistry::Global());
    return true;
  }();
  (void)registered;
}

struct Opening {
  double longestOpenMs = 0, runningMs = 0, longestLoadingMs = 0, longestStartMs = 0;
};

Opening OpenMenuOnce() {
  auto window = engine::Window::Open("menu bench", 1280, 720);
  window->FillDeviceInfo(engine::Device::info());
  engine::DrawList drawList;
  drawList.SetOverlaySource(&engine::CanvasDrawing::BuildOverlay);
  engine::PlayerLoop::SetRenderHook([&] { drawList.RenderAllCameras(); });
  engine::LoadBootScene();
  Opening result;
  engine::Handle<engine::GameObject> menu;
  int frame = 0;
  // Until the loading screen has gone and a game scene runs.
  for (bool inGame = false; !inGame; ++frame) {
    if (frame == kMaxFrames) throw std::runtime_error("the first level did not start");
    const double ms = TimedFrame();
    const UIStateLoading* loading = FirstInstance<UIStateLoading>::Object();
    if (loading) menu = loading->menuState;
    double& longest = frame < kBootFrames ? result.longestStartMs : result.longestLoadingMs;
    if (loading) longest = std::max(longest, ms);
    const GameSceneManager* scenes = FirstInstance<GameSceneManager>::Object();
    inGame = frame > kBootFrames && !loading && scenes &&
             GameSceneManagerUtils::GetActiveSceneEntryPointAddress(*scenes) != EntryPointAddress::NoAddress;
  }
  for (int i = 0; i < kRunningFrames; ++i) result.runningMs += TimedFrame() / kRunningFrames;
  if (!menu) throw std::runtime_error("the loading state names no menu state");
  ObjectFSMUtils::ChangeToState(*menu.get());
  for (int i = 0; i < kOpeningFrames; ++i) result.longestOpenMs = std::max(result.longestOpenMs, TimedFrame());
  engine::PlayerLoop::SetRenderHook({});
  engine::ResetEngine();
  engine::Physics2D::Reset();
  return result;
}

void OpenMenuFirstTimeDrawn(benchmark::State& state) {
  RegisterGameTypesOnce();
  engine::Preferences::Open({});  // the progress setting stays out of the user's own file
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
  engine::BuildList::Load();
  Opening sum;
  for (auto _ : state) {
    const Opening o = OpenMenuOnce();
    state.SetIterationTime(o.longestOpenMs / 1000.0);
    sum.longestOpenMs = std::max(sum.longestOpenMs, o.longestOpenMs);
    sum.runningMs += o.runningMs / static_cast<double>(state.max_iterations);
    sum.longestLoadingMs = std::max(sum.longestLoadingMs, o.longestLoadingMs);
    sum.longestStartMs = std::max(sum.longestStartMs, o.longestStartMs);
  }
  engine::SceneManager::SetBuildList({});
  state.counters["longest_open_frame_ms"] = sum.longestOpenMs;
  state.counters["running_frame_ms"] = sum.runningMs;
  state.counters["open_over_running"] = sum.longestOpenMs / std::max(1e-9, sum.runningMs);
  state.counters["longest_loading_frame_ms"] = sum.longestLoadingMs;
  state.counters["longest_start_frame_ms"] = sum.longestStartMs;
}

BENCHMARK(OpenMenuFirstTimeDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();

// 200 text labels whose four-digit numbers change every frame, laid out and drawn through the canvas at
// 1280 x 720, against a peer in the same process: the same labels as plain rectangles (one
// graphic each, nothing to lay out), reported as a ratio, with allocations per frame once warm,
// the main thread's CPU time of a text frame, and a frame with neither (the camera's clear).
// Run with SDL_VIDEODRIVER=offscreen for the software renderer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <time.h>

#include <charconv>
#include <chrono>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace kestrune;

namespace {

constexpr int kWidth = 1280, kHeight = 720, kLabels = 200;

engine::RectTransform& Cell(engine::GameObject& o, int i) {
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.sizeDelta = {120, 36};
  rect.anchoredPosition = {static_cast<float>(i % 10) * 128, static_cast<float>(i / 10) * 36};
  return rect;
}

// CPU seconds of the calling thread: the program's own work, without the rasterizer's threads
// and without the wait in glFinish.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

template <class F>
double Seconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  glFinish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void ChangingLabels200(benchmark::State& state) {
  auto window = engine::Window::Open("text bench", kWidth, kHeight);
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
  engine::Device::info().screenWidth = kWidth;
  engine::Device::info().screenHeight = kHeight;
  engine::Scene& scene = engine::SceneManager::CreateScene("bench");
  scene.SetRunning(true);
  engine::GameObject::Create("Camera", scene).AddComponent<engine::Camera>();
  engine::GameObject& labels = engine::GameObject::Create("Labels", scene);
  labels.AddComponent<engine::Canvas>();
  engine::GameObject& boxes = engine::GameObject::Create("Boxes", scene);
  boxes.AddComponent<engine::Canvas>();
  const auto font = engine::Resources::Load<engine::Font>("fonts/quicksand.json");
  std::vector<engine::Text*> texts;
  for (int i = 0; i < kLabels; ++i) {
    engine::GameObject& o = engine::GameObject::Create("Label", labels);
    Cell(o, i);
    auto& t = o.AddComponent<engine::Text>();
    t.font = font;
    t.fontSize = 24;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.wrap = false;  // one line each, as a score label is
    t.color = {1, 1, 1, 1};
    t.text.reserve(32);
    texts.push_back(&t);
    engine::GameObject& b = engine::GameObject::Create("Box", boxes);
    Cell(b, i);
    b.AddComponent<engine::Graphic>().color = {0.2f, 0.4f, 0.8f, 1};
  }
  engine::DrawList list;
  list.SetOverlaySource(&engine::CanvasDrawing::BuildOverlay);
  long frame = 0;
  const auto change = [&] {
    char digits[16];
    for (int i = 0; i < kLabels; ++i) {
      const auto end = std::to_chars(digits, digits + sizeof digits, (frame * 7 + i * 13) % 9000 + 1000).ptr;
      texts[static_cast<std::size_t>(i)]->text.assign("Score ").append(digits, end);
    }
    ++frame;
  };
  const auto draw = [&](bool text) {
    labels.SetActive(text);
    boxes.SetActive(!text);
    list.RenderAllCameras();
  };
  for (int warm = 0; warm < 3; ++warm) {
    change();
    draw(true);
    draw(false);
  }
  glFinish();

  double textTotal = 0, peerTotal = 0, emptyTotal = 0, textCpu = 0;
  long long allocations = 0, peerAllocations = 0;
  for (auto _ : state) {
    const long long before = bench::AllocationCount();
    const double cpuBefore = ThreadSeconds();
    const double t = Seconds([&] {
      change();
      draw(true);
    });
    textCpu += ThreadSeconds() - cpuBefore;
    allocations += bench::AllocationCount() - before;
    const long long peerBefore = bench::AllocationCount();
    peerTotal += Seconds([&] { draw(false); });
    peerAllocations += bench::AllocationCount() - peerBefore;
    emptyTotal += Seconds([&] {
      labels.SetActive(false);
      boxes.SetActive(false);
      list.RenderAllCameras();
    });
    textTotal += t;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["text_ms"] = 1000.0 * textTotal / n;
  state.counters["peer_ms"] = 1000.0 * peerTotal / n;
  state.counters["text_cpu_ms"] = 1000.0 * textCpu / n;
  state.counters["empty_ms"] = 1000.0 * emptyTotal / n;
  state.counters["text_over_peer"] = peerTotal > 0 ? textTotal / peerTotal : 0;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["peer_allocations_per_frame"] = static_cast<double>(peerAllocations) / n;
  engine::SceneManager::UnloadAll();
}

}  // namespace

BENCHMARK(ChangingLabels200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

BENCHMARK_MAIN();

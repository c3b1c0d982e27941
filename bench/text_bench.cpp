// 200 text labels whose four-digit numbers change every frame, laid out and drawn through the canvas at
// 1280 x 720, against a peer in the same process: the same labels as plain rectangles (one
// graphic each, nothing to lay out), reported as a ratio, with allocations per frame once warm,
// the main thread's CPU time of a text frame, and a frame with neither (the camera's clear).
// And the first frame of one text of 12,000 distinct characters at 256 px in a font used for
// the first time, against SDL_ttf alone asked for what that frame needs at the least.
// Run with SDL_VIDEODRIVER=offscreen for the software renderer.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <time.h>

#include <charconv>
#include <chrono>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/text/text.h"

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

// Code points from U+0100 on, a space after every ten, as UTF-8.
std::string DistinctCharacters(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const auto c = static_cast<char32_t>(0x100 + i);
    if (c < 0x800) {
      text += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      text += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
               static_cast<char>(0x80 | (c & 0x3F))};
    }
    if (i % 10 == 9) text += ' ';
  }
  return text;
}

// The first frame of a screen-sized text of 12,000 distinct characters at 256 px, its font
// (Noto Sans) loaded anew each time so that nothing is rendered yet. The peer is SDL_ttf alone
// doing the least such a frame needs: the advance of every character, and 40 glyphs rendered
// (more than a screen of 256 px lines shows).
void FirstFrameDistinct12kAt256(benchmark::State& state) {
  constexpr int kChars = 12000, kShown = 40;
  auto window = engine::Window::Open("text bench", kWidth, kHeight);
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
  engine::Device::info().screenWidth = kWidth;
  engine::Device::info().screenHeight = kHeight;
  engine::Scene& scene = engine::SceneManager::CreateScene("bench");
  scene.SetRunning(true);
  engine::GameObject::Create("Camera", scene).AddComponent<engine::Camera>();
  engine::GameObject& canvas = engine::GameObject::Create("Canvas", scene);
  canvas.AddComponent<engine::Canvas>();
  engine::DrawList list;
  list.SetOverlaySource(&engine::CanvasDrawing::BuildOverlay);
  const std::string text = DistinctCharacters(kChars);
  double ours = 0, peer = 0;
  for (auto _ : state) {
    const auto font = engine::Font::LoadAsset("fonts/noto_sans.json");
    engine::GameObject& o = engine::GameObject::Create("Large", canvas);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    auto& t = o.AddComponent<engine::Text>();
    t.font = {font, "fonts/noto_sans.json"};
    t.fontSize = 256;
    t.text = text;
    const double frame = Seconds([&] { list.RenderAllCameras(); });
    ours += frame;
    state.SetIterationTime(frame);
    engine::DestroyImmediate(o);
    peer += Seconds([&] {
      TTF_Font* face = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 256);
      TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
      int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0, sum = 0;
      for (int i = 0; i < kChars; ++i) {
        TTF_GlyphMetrics32(face, static_cast<Uint32>(0x100 + i), &minX, &maxX, &minY, &maxY, &advance);
        sum += advance;
      }
      for (int i = 0; i < kShown; ++i)
        SDL_FreeSurface(
            TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(0x100 + i), {255, 255, 255, 255}));
      benchmark::DoNotOptimize(sum);
      TTF_CloseFont(face);
    });
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["first_frame_ms"] = 1000.0 * ours / n;
  state.counters["peer_ms"] = 1000.0 * peer / n;
  state.counters["ours_over_peer"] = peer > 0 ? ours / peer : 0;
  engine::SceneManager::UnloadAll();
}

}  // namespace

BENCHMARK(FirstFrameDistinct12kAt256)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ChangingLabels200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

BENCHMARK_MAIN();

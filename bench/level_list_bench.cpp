// The level list of 30 items in its scroll view, scrolled for 10 s of frames at 60 frames a
// second on one core: a finger drags the list for the first second, then lets go and the list
// glides on and settles on the item it was heading for (the game's scroller systems on top of
// the toolkit's scroll view, layout group and size fitter, with the event system's hit tests).
// Counters: microseconds per frame, allocations per frame once warm, and a peer measured in the
// same program: the same frames of a list that nobody touches, reported as a ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/input/scripted_input_device.h"
#include "engine/loop/behaviour.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/layout/horizontal_layout_group.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "framework/system/framework_systems.h"
#include "framework/system/system_registry.h"
#include "framework/system/systems_pool.h"
#include "presentation/ui/presentation_ui_systems.h"
#include "presentation/ui/scroll/ui_scroll_content_horizontal_list_padding.h"
#include "presentation/ui/scroll/ui_scroll_is_dragging.h"
#include "presentation/ui/scroll/ui_scroll_move_to_target.h"
#include "presentation/ui/scroll/ui_scroll_target_from_slots.h"

using namespace kestrune;

namespace {

constexpr int kItems = 30, kFrames = 600, kDragFrames = 60;
constexpr double kFrame = 1.0 / 60;

// Runs the frame group of the bench's system pool once per engine frame.
class SystemsDriver : public engine::Behaviour {
  KESTRUNE_COMPONENT(SystemsDriver, engine::Behaviour)

 public:
  SystemsPool* pool = nullptr;
  void Update() override { dynamic_cast<IUpdatableSystem&>(pool->GetOrCreateSystem("UpdateSystems")).OnUpdate(); }
};

engine::GameObject& Element(engine::GameObject& parent, const std::string& name, glm::vec2 size) {
  engine::GameObject& o = engine::GameObject::Create(name, parent);
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.sizeDelta = size;
  return o;
}

// A 1280 x 720 screen with the list at the bottom: a 1280 wide viewport, items 300 wide.
struct ListScene {
  std::unique_ptr<SystemRegistry> registry;
  std::unique_ptr<SystemsPool> pool;
  engine::RectTransform* contentRect = nullptr;

  ListScene() {
    engine::ResetEngine();
    engine::Device::info().screenWidth = 1280;
    engine::Device::info().screenHeight = 720;
    engine::Scene& scene = engine::SceneManager::CreateScene("bench");
    scene.SetRunning(true);
    registry = std::make_unique<SystemRegistry>();
    RegisterFrameworkSystems(*registry);
    RegisterPresentationUiSystems(*registry);
    pool = std::make_unique<SystemsPool>(*registry);
    SystemsPool::active = pool.get();
    engine::GameObject::Create("Driver", scene).AddComponent<SystemsDriver>().pool = pool.get();
    engine::GameObject::Create("EventSystem", scene).AddComponent<engine::EventSystem>();
    engine::GameObject& canvas = engine::GameObject::Create("Canvas", scene);
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& list = Element(canvas, "List", {1280, 400});
    list.AddComponent<engine::Image>();
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    scroll.vertical = false;
    engine::GameObject& content = Element(list, "Content", {0, 400});
    content.AddComponent<engine::HorizontalLayoutGroup>().spacing = 20;
    content.AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::FitMode::PreferredSize;
    contentRect = content.GetComponent<engine::RectTransform>();
    scroll.content = contentRect;
    for (int i = 0; i < kItems; ++i) Element(content, "Item" + std::to_string(i + 1), {300, 300}).AddComponent<engine::Image>();
    list.AddComponent<UIScrollIsDragging>();
    list.AddComponent<UIScrollAutoMovementType>();
    list.AddComponent<UILockVerticalScrollVelocity>();
    list.AddComponent<UIScrollContentHorizontalListPadding>().listObject = &content;
    list.AddComponent<UIScrollTargetFromSlots>().slotContainerObject = &content;
    list.AddComponent<UIScrollMoveToTarget>();
  }
  ~ListScene() {
    pool->DestroyAllSystems();
    SystemsPool::active = nullptr;
    engine::ResetEngine();
  }
};

// One finger from the right to the left over the first second, then none.
std::unique_ptr<engine::ScriptedInputDevice> Swipe(bool touched) {
  std::vector<engine::ScriptedInputDevice::Entry> entries;
  const std::int64_t first = engine::Clock::frameCount() + 1;
  if (touched)
    for (int i = 0; i < kDragFrames; ++i) {
      engine::ScriptedInputDevice::Entry e;
      e.frame = first + i;
      e.touches.push_back({0, {1200.0f - 15.0f * static_cast<float>(i), 200}, engine::TouchPhase::Began});
      entries.push_back(e);
    }
  engine::ScriptedInputDevice::Entry none;
  none.frame = first + (touched ? kDragFrames : 0);
  entries.push_back(none);
  return std::make_unique<engine::ScriptedInputDevice>(true, false, entries);
}

// Seconds per frame of 10 s of frames, and allocations per frame after the first second.
void Scroll(benchmark::State& state, bool touched) {
  ListScene list;
  for (int i = 0; i < 5; ++i) engine::PlayerLoop::RunFrame(kFrame);  // warm: layout, scratch lists
  double seconds = 0, travel = 0;
  long long allocations = 0, frames = 0;
  for (auto _ : state) {
    // Each pass starts from the list's left end.
    list.contentRect->anchoredPosition.x = 0;
    engine::Input::SetDevice(Swipe(touched));
    for (int f = 0; f < kFrames; ++f) {
      const long long before = bench::AllocationCount();
      const auto t0 = std::chrono::steady_clock::now();
      engine::PlayerLoop::RunFrame(kFrame);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (f >= kDragFrames) allocations += bench::AllocationCount() - before;
    }
    frames += kFrames;
    travel -= list.contentRect->anchoredPosition.x;
  }
  // How far the content went per pass (canvas units), so a list that never moved shows.
  state.counters["travel"] = travel / static_cast<double>(frames / kFrames);
  state.counters["us_per_frame"] = seconds / static_cast<double>(frames) * 1e6;
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames / kFrames * (kFrames - kDragFrames));
}

double g_untouchedUs = 0;

void UntouchedList30For10s(benchmark::State& state) {
  Scroll(state, false);
  g_untouchedUs = state.counters["us_per_frame"];
}

void DragThenGlideList30For10s(benchmark::State& state) {
  Scroll(state, true);
  if (g_untouchedUs > 0) state.counters["ratio_to_untouched"] = state.counters["us_per_frame"] / g_untouchedUs;
}

}  // namespace

BENCHMARK(UntouchedList30For10s)->Unit(benchmark::kMillisecond);
BENCHMARK(DragThenGlideList30For10s)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

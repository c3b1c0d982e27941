// The input block of one frame (device, positions, press, targets, touch circles, events, copies,
// dispatch, handle return) with ten fingers over a field of discs, against the physics queries it
// cannot do without. Allocations are counted (bench/allocation_count.h): a warm frame
// should make none.

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/input/input_device.h"
#include "engine/loop/clock.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "framework/system/framework_systems.h"
#include "framework/system/game.h"
#include "framework/system/system_registry.h"
#include "framework/system/systems_pool.h"
#include "input/handles/input_event.h"
#include "input/handles/input_manager.h"
#include "input/input_systems.h"

namespace kestrune {
namespace {

constexpr int kFingers = 10;
constexpr int kDiscsPerSide = 20;  // 400 discs of radius 0.2, 0.5 apart
constexpr float kTouchRadius = 0.6f;

// Ten fingers circling over the discs, each frame a little further.
class CirclingFingers : public engine::InputDevice {
 public:
  bool touchSupported() override { return true; }
  bool mousePresent() override { return false; }
  glm::vec2 mousePosition() override { return {0, 0}; }
  bool GetMouseButton(int) override { return false; }
  // The positions depend only on the clock's frame count and hold no state between calls, so two
  // instances asked within the same frame give the same fingers. The returned span points into
  // touches_, which the next call overwrites.
  std::span<const engine::Touch> touches() override {
    const float t = static_cast<float>(engine::Clock::frameCount()) * 0.05f;
    for (int i = 0; i < kFingers; ++i) {
      // 0.628 rad is about a tenth of a turn, which spreads the ten fingers evenly around the
      // centre.
      const float a = t + static_cast<float>(i) * 0.628f;
      touches_[i] = {i, World(i, a), engine::TouchPhase::Moved};
      // World units to pixels, 72 to a unit around (640, 360): the world point (1, 0) becomes
      // (712, 360). bare() undoes this mapping with the same numbers, so change both together.
      touches_[i].position = {640 + 72 * touches_[i].position.x, 360 + 72 * touches_[i].position.y};
    }
    return touches_;
  }
  bool GetKeyDown(engine::KeyCode) override { return false; }
  bool anyKeyDown() override { return false; }
  // The world point of finger i at angle a.
  static glm::vec2 World(int i, float a) {
    // Radii run from 1.0 for finger 0 to 3.7 for finger 9, so the fingers sweep separate circles.
    const float r = 1.0f + 0.3f * static_cast<float>(i);
    return {r * std::cos(a), r * std::sin(a)};
  }

 private:
  std::array<engine::Touch, kFingers> touches_{};
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void InputBlockTenFingers400Discs(benchmark::State& state) {
  // A function-local static is initialised once per process, so the registrations are not repeated
  // if the benchmark function is run again.
  static const bool registered = [] {
    RegisterFrameworkSystems(SystemRegistry::Global());
    RegisterFrameworkComponents();
    RegisterInputSystems(SystemRegistry::Global());
    RegisterInputComponents();
    return true;
  }();
  (void)registered;
  engine::Clock::Reset();
  engine::Scene& scene = engine::SceneManager::CreateScene("input");
  scene.SetRunning(true);
  engine::GameObject::Create("Game", scene).AddComponent<Game>();
  engine::GameObject& cameraObject = engine::GameObject::Create("Camera", scene);
  cameraObject.transform().SetPosition({0, 0, -10});
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  engine::GameObject& managerObject = engine::GameObject::Create("Input", scene);
  InputManager& manager = managerObject.AddComponent<InputManager>();
  manager.enableInput = true;
  manager.cam = &camera;
  // The same radius goes into the circle queries of bare(), so both sides are measured for one
  // touch size.
  manager.touchSettings = {0, 0, kTouchRadius, kTouchRadius, {0, 0}};
  managerObject.AddComponent<InputEventCollection>();
  for (int x = 0; x < kDiscsPerSide; ++x)
    for (int y = 0; y < kDiscsPerSide; ++y) {
      engine::GameObject& disc = engine::GameObject::Create("Disc", scene);
      // Centres run from -5 to 4.5 on both axes. The outermost finger reaches 3.7, or 4.3 with its
      // touch radius, and so stays over the field.
      disc.transform().SetPosition({0.5f * static_cast<float>(x - kDiscsPerSide / 2), 0.5f * static_cast<float>(y - kDiscsPerSide / 2), 0});
      disc.AddComponent<engine::CircleCollider2D>().radius = 0.2f;
      disc.AddComponent<InputEventCollection>();
    }
  engine::Input::SetDevice(std::make_unique<CirclingFingers>());

  // The systems are looked up once here, so the measured frames pay for no search by name. The
  // cast to a reference throws if a named system cannot be updated.
  std::vector<IUpdatableSystem*> block;
  for (const std::string& name : InputBlockSystemNames())
    block.push_back(&dynamic_cast<IUpdatableSystem&>(SystemsPool::active->GetOrCreateSystem(name)));
  auto frame = [&] {
    // The clock moves first because the fingers take their angle from its frame count.
    engine::Clock::BeginFrame(1.0 / 60.0);
    for (IUpdatableSystem* system : block) system->OnUpdate();
  };
  // The peer: the point and circle queries of the same fingers, into one buffer.
  std::vector<engine::Collider2D*> found(2048);
  // A second instance, since the first was handed over to the input. bare() runs after frame()
  // without moving the clock, so it queries the points that frame() has just handled.
  CirclingFingers peer;
  auto bare = [&] {
    int hits = 0;
    for (const engine::Touch& t : peer.touches()) {
      const glm::vec2 p = (t.position - glm::vec2(640, 360)) / 72.0f;
      // One slot is enough for the point query. The circle query then reuses the buffer from its
      // start, as only the hit counts are kept.
      hits += engine::Physics2D::OverlapPoint(p, std::span(found).first(1));
      hits += engine::Physics2D::OverlapCircle(p, kTouchRadius, found);
    }
    // Keeps the compiler from dropping queries whose result is otherwise unused.
    benchmark::DoNotOptimize(hits);
  };
  // A full turn of the fingers, so every disc's event list has reached its working size.
  for (int i = 0; i < 300; ++i) frame();

  double inputTotal = 0, bareTotal = 0;
  // Read after the warm-up, so the growth of the lists is left out. The difference taken at the
  // end spans frame() and bare() alike.
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    frame();
    auto t1 = std::chrono::steady_clock::now();
    bare();
    auto t2 = std::chrono::steady_clock::now();
    inputTotal += Seconds(t1 - t0);
    bareTotal += Seconds(t2 - t1);
    // Only the input block counts as the benchmark's time; the bare queries appear in the counters
    // alone.
    state.SetIterationTime(Seconds(t1 - t0));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["allocsPerFrame"] = static_cast<double>(bench::AllocationCount() - before) / n;
  state.counters["input_us"] = 1e6 * inputTotal / n;
  state.counters["bare_queries_us"] = 1e6 * bareTotal / n;
  state.counters["input_over_bare"] = bareTotal > 0 ? inputTotal / bareTotal : 0;
  engine::Input::SetDevice(nullptr);
  engine::SceneManager::UnloadAll();
}
BENCHMARK(InputBlockTenFingers400Discs)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();

// 2,000 value nodes of a scene (DoMath chains, multiplications, mappings, curves, limiters,
// differences and followers, in cells of ten that read each other) run through their real systems
// in whole frames of the engine's loop on one core, against a packed-array peer that computes the
// same numbers in a plain loop; a second case adds gameplay conditions over the values.
// Allocations per frame are counted (bench/allocation_count.h): a warm
// frame should make none.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <tbb/global_control.h>
#include <vector>

#include "bench/allocation_count.h"
#include "engine/core/files/animation_curve.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/platform/log.h"
#include "framework/system/framework_systems.h"
#include "framework/system/game.h"
#include "framework/system/system_registry.h"
#include "logic/conditions/bool_filters.h"
#include "logic/conditions/condition_compare.h"
#include "logic/conditions/conditions_systems.h"
#include "logic/conditions/gameplay_condition_group.h"
#include "logic/values/do_math.h"
#include "logic/values/float_move_towards_value.h"
#include "logic/values/int_value_limiter.h"
#include "logic/values/map_value.h"
#include "logic/values/multiply_value.h"
#include "logic/values/value_mapping.h"
#include "logic/values/values_systems.h"
#include "scenes/values/bool_value.h"
#include "scenes/values/float_value.h"
#include "scenes/values/int_value.h"
#include "scenes/values/scenes_components.h"

namespace kestrune {
namespace {

constexpr int kCells = 200;  // ten value nodes each
constexpr double kFrame = 1.0 / 60.0;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void RegisterTypesOnce() {
  static const bool registered = [] {
    RegisterFrameworkSystems(SystemRegistry::Global());
    RegisterLogicValuesSystems(SystemRegistry::Global());
    RegisterConditionsSystems(SystemRegistry::Global());
    RegisterFrameworkComponents();
    RegisterScenesComponents();
    RegisterLogicValuesComponents();
    RegisterConditionsComponents();
    return true;
  }();
  (void)registered;
}

engine::GameObject& Int(engine::Scene& scene, std::int32_t value) {
  engine::GameObject& object = engine::GameObject::Create("Int", scene);
  object.AddComponent<IntValue>().value = value;
  return object;
}

engine::GameObject& Float(engine::Scene& scene, float value) {
  engine::GameObject& object = engine::GameObject::Create("Float", scene);
  object.AddComponent<FloatValue>().value = value;
  return object;
}

DoMath& Math(engine::GameObject& object, engine::GameObject& a, engine::GameObject& b, DoMath::Operation op) {
  DoMath& node = object.AddComponent<DoMath>();
  node.sourceObject1 = &a;
  node.sourceObject2 = &b;
  node.operation = op;
  return node;
}

// The inputs of one cell, which its nodes and any later nodes read.
struct CellSources {
  engine::GameObject* counter;
  engine::GameObject* sum;
  engine::GameObject* follower;
};

engine::GameObject& Bool(engine::Scene& scene) {
  engine::GameObject& object = engine::GameObject::Create("Bool", scene);
  object.AddComponent<BoolValue>();
  return object;
}

Condition_CompareIntValue& Compare(engine::GameObject& object, engine::GameObject& source, float threshold) {
  auto& compare = object.AddComponent<Condition_CompareIntValue>();
  compare.value1Source = &source;
  compare.value2 = threshold;
  compare.compareType = Condition_CompareIntValue::CompareType::GreaterOrEqual;
  return compare;
}

// Five condition nodes of a cell over its values: two compares (one latched), a delay of one of
// them and a group of the three.
void AddConditionNodes(engine::Scene& scene, const CellSources& cell) {
  engine::GameObject& reached = Bool(scene);
  Compare(reached, *cell.counter, 100);
  reached.AddComponent<BoolValueLatch>();
  engine::GameObject& large = Bool(scene);
  Compare(large, *cell.sum, 50);
  engine::GameObject& held = Bool(scene);
  held.AddComponent<BoolValueDelayed>().sourceObject = &large;
  engine::GameObject& all = Bool(scene);
  all.AddComponent<GameplayConditionGroup>().sources = {&reached, &large, &held};
}

// One cell: ten node components over its own constants.
CellSources AddCell(engine::Scene& scene, int index) {
  engine::GameObject& step = Int(scene, 1 + index % 3);
  engine::GameObject& base = Int(scene, index);
  engine::GameObject& factor = Float(scene, 0.5f + static_cast<float>(index % 7));
  // The DoMath nodes are made readers first, so the pass must compute their sources ahead of them.
  engine::GameObject& difference = Float(scene, 0);
  engine::GameObject& product = Float(scene, 0);
  engine::GameObject& sum = Int(scene, 0);
  engine::GameObject& counter = Int(scene, 0);
  Math(difference, product, sum, DoMath::Operation::Subtract);
  Math(product, sum, factor, DoMath::Operation::Multiply);
  Math(sum, counter, base, DoMath::Operation::Add);
  Math(counter, counter, step, DoMath::Operation::Add);  // an accumulator

  engine::GameObject& scaled = Float(scene, 0);
  auto& multiply = scaled.AddComponent<MultiplyValue>();
  multiply.valueObject1 = &difference;
  multiply.valueObject2 = &factor;

  engine::GameObject& mapped = Float(scene, 0);
  mapped.AddComponent<ValueMappingComponent>().valueMapping = ValueMapping(-1000, 1000, 0, 1);
  mapped.AddComponent<MapValue>().inputObject = &scaled;

  engine::GameObject& curved = Int(scene, 0);
  curved.AddComponent<FloatValue>();
  auto& curve = curved.AddComponent<MapValueWithCurve>();
  curve.inputObject = &mapped;
  curve.curve = engine::AnimationCurve({{0, 0, 0, 2}, {0.5f, 4, 1, 1}, {1, 10, 3, 0}});

  engine::GameObject& capped = Int(scene, 0);
  capped.AddComponent<IntValueLimiter>().maxCount = 5;
  auto& change = capped.AddComponent<IntValueDifference>();
  change.sourceObject = &counter;

  engine::GameObject& follower = Float(scene, 0);
  auto& move = follower.AddComponent<FloatMoveTowardsValue>();
  move.targetFloatObject = &curved;
  move.maxDeltaPerSecond = 3;
  return {&counter, &sum, &follower};
}

// The same cells as plain structs in one array, computed in the systems' order.
struct PeerCell {
  std::int32_t step, base, counter = 0, sum = 0, lastCounter = 0, capped = 0;
  float factor, product = 0, difference = 0, scaled = 0, mapped = 0, curved = 0, follower = 0;
};

float PeerFrame(std::vector<PeerCell>& cells, const engine::AnimationCurve& curve, float dt) {
  float total = 0;
  for (PeerCell& c : cells) {
    c.scaled = c.difference * c.factor;
    c.mapped = (c.scaled + 1000) / 2000;
    c.curved = curve.Evaluate(c.mapped);
    c.counter = DoMath::Compute(DoMath::Operation::Add, c.counter, c.step);
    c.sum = DoMath::Compute(DoMath::Operation::Add, c.counter, c.base);
    c.product = static_cast<float>(c.sum) * c.factor;
    c.difference = c.product - static_cast<float>(c.sum);
    c.capped = std::min(5, c.counter - c.lastCounter);
    c.lastCounter = c.counter;
    const float gap = c.curved - c.follower;
    c.follower = std::abs(gap) <= 3 * dt ? c.curved : c.follower + std::copysign(3 * dt, gap);
    total += c.follower;
  }
  return total;
}

// state.range(0): 0 the 2,000 value nodes alone (against the peer), 1 with 1,000 condition nodes
// over them (five a cell), which the peer does not compute.
void FrameValueNodes2000(benchmark::State& state) {
  const bool withConditions = state.range(0) != 0;
  tbb::global_control oneCore(tbb::global_control::max_allowed_parallelism, 1);
  RegisterTypesOnce();
  engine::ResetEngine();
  engine::Scene& scene = engine::SceneManager::CreateScene("logic_nodes");
  scene.SetRunning(true);
  engine::GameObject& game = engine::GameObject::Create("Game", scene);
  game.AddComponent<Game>();
  game.AddComponent<GameUpdate>();
  std::vector<PeerCell> peer;
  for (int i = 0; i < kCells; ++i) {
    const CellSources cell = AddCell(scene, i);
    if (withConditions) AddConditionNodes(scene, cell);
    peer.push_back({1 + i % 3, i, 0, 0, 0, 0, 0.5f + static_cast<float>(i % 7)});
  }
  const engine::AnimationCurve curve({{0, 0, 0, 2}, {0.5f, 4, 1, 1}, {1, 10, 3, 0}});
  {
    engine::LogCapture log;
    for (int i = 0; i < 120; ++i) engine::PlayerLoop::RunFrame(kFrame);
    if (log.Count(engine::LogLevel::Error) > 0) {
      state.SkipWithError(log.Texts(engine::LogLevel::Error).front().c_str());
      return;
    }
  }
  double gameSeconds = 0, peerSeconds = 0;
  long long frames = 0, allocations = 0;
  float sink = 0;
  for (auto _ : state) {
    const long long before = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    engine::PlayerLoop::RunFrame(kFrame);
    const auto middle = std::chrono::steady_clock::now();
    allocations += bench::AllocationCount() - before;
    sink += PeerFrame(peer, curve, static_cast<float>(kFrame));
    const auto end = std::chrono::steady_clock::now();
    gameSeconds += Seconds(middle - start);
    peerSeconds += Seconds(end - middle);
    ++frames;
  }
  benchmark::DoNotOptimize(sink);
  const double n = static_cast<double>(frames);
  state.counters["ms_per_frame"] = gameSeconds * 1000 / n;
  state.counters["peer_ms"] = peerSeconds * 1000 / n;
  state.counters["frame_over_peer"] = peerSeconds > 0 ? gameSeconds / peerSeconds : 0;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  engine::ResetEngine();
}
BENCHMARK(FrameValueNodes2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();

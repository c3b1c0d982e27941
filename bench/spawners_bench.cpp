// The count keepers and spawners of a refilling crowd: KeepGroupCount holds a group of 500 kids,
// and each time 50 have gone SpawnCharacterInRectangle makes 50 new ones from the warm pool.

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "app/game_registration.h"
#include "bench/allocation_count.h"
#include "characters/entity/character_representation.h"
#include "characters/groups/character_group.h"
#include "characters/spawners/count_keepers.h"
#include "characters/spawners/point_spawners.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/physics/physics_2d.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/system/system_base.h"
#include "framework/system/system_registry.h"
#include "framework/system/systems_pool.h"
#include "geometry/components/shapes/world_rectangle.h"

namespace kestrune {
namespace {

// Builds a scene with an empty group and one spawner object carrying both the keeper and the
// rectangle spawner, then lets full engine frames fill the group. After that no whole frame runs:
// the benchmark fetches the two systems from the active pool and calls their updates by hand,
// keeper first, so the other systems' work stays out of the figures. Each iteration starts and
// ends with a full group, and a wrong count throws instead of yielding a time.
constexpr int kHeld = 500;
constexpr int kRefill = 50;

// Casting to a reference makes a system that has no update throw std::bad_cast here, so callers
// need no null check.
IUpdatableSystem& System(const char* name) {
  return dynamic_cast<IUpdatableSystem&>(SystemsPool::active->GetOrCreateSystem(name));
}

// Timed: the keeper's and the spawner's updates of one frame in which 50 of the 500 are missing
// (untimed before it: the last 50 children go back to their pool). allocs_per_refill counts the
// heap allocations of those two updates.
void KeepGroupCountRefill50(benchmark::State& state) {
  // The library may call this function more than once in a process; the static initializer
  // registers the types only the first time.
  static const bool registered = [] {
    RegisterGameTypes(SystemRegistry::Global());
    return true;
  }();
  (void)registered;
  engine::Clock::Reset();
  engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
  engine::Scene& scene = engine::SceneFile::Load("scenes/crowd.json");
  for (engine::GameObject* root : scene.roots())
    if (root->name() == "Crowd") root->SetActive(false);  // the scene's own crowd stays out
  engine::GameObject& group = engine::GameObject::Create("Held", scene);
  group.AddComponent<CharacterGroup>();
  engine::GameObject& spawner = engine::GameObject::Create("Keeper", scene);
  spawner.AddComponent<SpawnInstantiatorReference>();
  spawner.AddComponent<SpawnGroupTarget>().targetGroupObject = &group;
  spawner.AddComponent<CharacterRepresentationTypeComponent>().type = CharacterRepresentationType::WalkRun;
  spawner.AddComponent<SpawnCount>();
  spawner.AddComponent<WorldRectangle>().rect = Rectangle(-6, -4, 12, 8);
  spawner.AddComponent<SpawnCharacterInRectangle>();
  auto& keeper = spawner.AddComponent<KeepGroupCount>();
  keeper.groupObject = &group;
  keeper.targetCount = kHeld;
  // The group starts with no children, so these untimed frames must bring it from 0 to 500 before
  // the loop can rely on it.
  for (int frame = 0; frame < 10; ++frame) engine::PlayerLoop::RunFrame(1.0 / 60.0);
  if (group.childCount() != kHeld) throw std::runtime_error("the keeper did not fill the group");

  IUpdatableSystem& keep = System("KeepGroupCount.Sys");
  IUpdatableSystem& spawn = System("SpawnCharacterInRectangle.Sys");
  std::vector<engine::GameObject*> leaving;
  long long allocations = 0;
  int refills = 0;
  for (auto _ : state) {
    leaving.clear();
    // The pointers are copied first so that the destroy loop does not walk the group's own child
    // list.
    for (engine::GameObject* child : group.children()) leaving.push_back(child);
    // Of 500 pointers the first 450 are dropped and the last 50 stay. This needs at least kRefill
    // children, which the count checks guarantee.
    leaving.erase(leaving.begin(), leaving.end() - kRefill);
    for (engine::GameObject* child : leaving) InstantiatorUtils::Destroy(*child);
    // Read before the clock starts, and again after it stops, so counting adds nothing to the
    // time.
    const long long before = bench::AllocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    keep.OnUpdate();
    spawn.OnUpdate();
    const auto t1 = std::chrono::steady_clock::now();
    allocations += bench::AllocationCount() - before;
    ++refills;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    if (group.childCount() != kHeld) throw std::runtime_error("the keeper did not refill the group");
  }
  state.counters["allocs_per_refill"] = static_cast<double>(allocations) / refills;
  engine::ResetEngine();
  engine::Physics2D::Reset();
}
// With manual time only the keeper and spawner updates are reported; 50 iterations of 50 kids make
// 2,500 timed spawns.
BENCHMARK(KeepGroupCountRefill50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();

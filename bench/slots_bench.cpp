// Spawning into slots: 1,000 kids at scene set-up through SpawnCharacterInSlots_Setup, and
// 1,000 empty slots refilled in one update of a FallSlotRefillSpawner.

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_registration.h"
#include "bench/allocation_count.h"
#include "characters/entity/character_manager.h"
#include "characters/entity/character_representation.h"
#include "characters/groups/character_group.h"
#include "characters/slots/fall_slot_refill_spawner.h"
#include "characters/slots/slot.h"
#include "characters/slots/spawn_character_in_slots_setup.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/physics/physics_2d.h"
#include "framework/instantiation/instantiator_component.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/system/system_registry.h"
#include "framework/system/systems_pool.h"
#include "scenes/values/float_value.h"

namespace kestrune {
namespace {

constexpr int kSlots = 1000;

void RegisterGameTypesOnce() {
  static const bool registered = [] {
    RegisterGameTypes(SystemRegistry::Global());
    return true;
  }();
  (void)registered;
}

// The playground scene without its own kids, 1,000 slots in a 40 x 25 grid half a unit apart
// under one SlotGroup, and a walk/run spawner into a group (no spawn settings: each kid enters
// Idle). The engine is reset when it goes.
class SlotRows {
 public:
  SlotRows() {
    RegisterGameTypesOnce();
    engine::Clock::Reset();
    engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
    scene_ = &engine::SceneFile::Load("scenes/playground.json");
    for (engine::GameObject* root : scene_->roots())
      if (std::string_view(root->name()).starts_with("Kid")) root->SetActive(false);
    CharacterManager* manager = FirstInstance<CharacterManager>::Object();
    if (!manager) throw std::runtime_error("The playground scene has no CharacterManager");
    maker_ = &manager->walkRunInstantiator.ref();
    for (int frame = 0; frame < 10 && !maker_->instantiator; ++frame) engine::PlayerLoop::RunFrame(1.0 / 60.0);

    engine::GameObject& shelf = engine::GameObject::Create("Shelf", *scene_);
    shelf.SetActive(false);
    for (int i = 0; i < kSlots; ++i) {
      engine::GameObject& seat = engine::GameObject::Create("Seat", shelf);
      seat.transform().SetPosition({0.5f * static_cast<float>(i % 40 - 20), 0.5f * static_cast<float>(i / 40 - 12), 0});
      slots_.push_back(&seat.AddComponent<Slot>());
    }
    group_ = &shelf.AddComponent<SlotGroup>();
    shelf.SetActive(true);

    spawner_ = &engine::GameObject::Create("Kids", *scene_);
    spawner_->AddComponent<CharacterGroup>();
    spawner_->AddComponent<SpawnGroupTarget>().targetGroupObject = spawner_;
    spawner_->AddComponent<SpawnInstantiatorReference>().instantiatorObject = &maker_->gameObject();
    spawner_->AddComponent<CharacterRepresentationTypeComponent>().type = CharacterRepresentationType::WalkRun;
  }
  ~SlotRows() {
    engine::ResetEngine();
    engine::Physics2D::Reset();
  }

  // Every kid back to its pool.
  void Release() {
    for (Slot* slot : slots_)
      if (engine::GameObject* kid = SlotUtils::Content(*slot)) InstantiatorUtils::Destroy(*kid);
  }
  static IUpdatableSystem& System(const char* name) {
    return dynamic_cast<IUpdatableSystem&>(SystemsPool::active->GetOrCreateSystem(name));
  }
  int Filled() const {
    int n = 0;
    for (const Slot* slot : slots_) n += SlotUtils::IsEmpty(*slot) ? 0 : 1;
    return n;
  }

  engine::Scene* scene_ = nullptr;
  InstantiatorComponent* maker_ = nullptr;
  std::vector<Slot*> slots_;
  SlotGroup* group_ = nullptr;
  engine::GameObject* spawner_ = nullptr;
};

// Times `spawn` (which must fill all 1,000 slots) over warm-pool iterations; the kids go back
// to their pool between iterations, untimed.
template <class Prepare, class Spawn>
void Measure(benchmark::State& state, SlotRows& rows, Prepare&& prepare, Spawn&& spawn) {
  prepare();
  spawn();  // warms the pool
  rows.Release();
  long long allocations = 0;
  int spawns = 0;
  for (auto _ : state) {
    prepare();
    const long long before = bench::AllocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    spawn();
    const auto t1 = std::chrono::steady_clock::now();
    allocations += bench::AllocationCount() - before;
    ++spawns;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    if (rows.Filled() != kSlots) throw std::runtime_error("Not every slot was filled");
    rows.Release();
  }
  state.counters["allocs_per_spawn"] = static_cast<double>(allocations) / spawns;
  state.counters["allocs_per_kid"] = static_cast<double>(allocations) / spawns / kSlots;
}

// One run of SpawnCharacterInSlots_Setup.SetupSys over 1,000 target slots: 1,000 one-point spawns.
void SetupSpawnInSlots1000(benchmark::State& state) {
  SlotRows rows;
  auto& setup = rows.spawner_->AddComponent<SpawnCharacterInSlots_Setup>();
  for (Slot* slot : rows.slots_) setup.targetSlots.emplace_back(&slot->gameObject());
  IUpdatableSystem& system = SlotRows::System("SpawnCharacterInSlots_Setup.SetupSys");
  Measure(state, rows, [] {}, [&] { system.OnUpdate(); });
}
BENCHMARK(SetupSpawnInSlots1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// One update of FallSlotRefillSpawner.Sys with no global delay and 1,000 slots empty past their
// slot delay: every slot refilled in that update.
void RefillSlots1000(benchmark::State& state) {
  SlotRows rows;
  rows.spawner_->AddComponent<FloatValue>().value = 10;
  rows.spawner_->AddComponent<SpawnCount>().count = -1;
  auto& refiller = rows.spawner_->AddComponent<FallSlotRefillSpawner>();
  refiller.slotGroupObject = &rows.group_->gameObject();
  refiller.globalFallDelay = 0;
  IUpdatableSystem& system = SlotRows::System("FallSlotRefillSpawner.Sys");
  const auto due = [&] {
    for (Slot* slot : rows.slots_) slot->timeSinceLastActivity = 10;
  };
  Measure(state, rows, due, [&] { system.OnUpdate(); });
}
BENCHMARK(RefillSlots1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace kestrune

BENCHMARK_MAIN();

#include "framework/system/game.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/scene.h"
#include "engine/loop/player_loop.h"
#include "engine/platform/log.h"
#include "framework/system/player_loop_utils.h"
#include "framework/system/systems_pool.h"

namespace kestrune {

std::vector<std::string>& RootSystems::rootSystemTypes() {
  static auto& types = *new std::vector<std::string>;
  return types;
}

Game::Game() = default;
Game::~Game() = default;

void Game::OnEnable() {
  if (SystemsPool::active) {
    engine::Log::Error(fmt::format(
        "Game on '{}' ({}): a game is already running; only the scene at build index 0 may hold a Game, so this "
        "one does not start",
        gameObject().name(), gameObject().scene().path()));
    return;
  }
  pool_ = std::make_unique<SystemsPool>(registry ? *registry : SystemRegistry::Global());
  SystemsPool::active = pool_.get();
  SystemsPool& pool = *pool_;

  dynamic_cast<IUpdatableSystem&>(pool.GetOrCreateSystem("InitSystemGroup")).OnUpdate();
  pool.GetOrCreateSystem("EventSystemGroup");
  pool.GetOrCreateSystem("ReactiveSystems");

  // From the engine's default loop, so a second start-up does not insert twice.
  engine::PlayerLoopSystem loop = engine::PlayerLoop::GetDefaultPlayerLoop();
  SystemBase& fixed = pool.GetOrCreateSystem("FixedUpdateSystems");
  loop = PlayerLoopUtils::InsertInGroup(loop, engine::PlayerLoopPhase::kFixedUpdate, fixed,
                                        dynamic_cast<IUpdatableSystem&>(fixed),
                                        PlayerLoopUtils::InsertMode::Beginning);
  SystemBase& lateFixed = pool.GetOrCreateSystem("LateFixedUpdateSystems");
  loop = PlayerLoopUtils::InsertInGroup(loop, engine::PlayerLoopPhase::kFixedUpdate, lateFixed,
                                        dynamic_cast<IUpdatableSystem&>(lateFixed),
                                        PlayerLoopUtils::InsertMode::End);
  engine::PlayerLoop::SetPlayerLoop(std::move(loop));

  auto& roots = RootSystems::rootSystemTypes();
  for (const char* name :
       {"InitSystemGroup", "BeforeLoadSystemsGroup", "EventSystemGroup", "ReactiveSystems", "PhysicsSystems",
        "LatePhysicsSystems", "UpdateSystems", "EnterSceneSystems", "LeaveSceneSystems"})
    roots.emplace_back(name);
}

void Game::OnDisable() {
  // A refused Game started nothing, so it has nothing to shut down.
  if (!pool_) return;
  RootSystems::rootSystemTypes().clear();
  pool_->DestroyAllSystems();
  if (SystemsPool::active == pool_.get()) SystemsPool::active = nullptr;
  // The inserted fixed-step entries stay in the loop; they point at the groups, so they are
  // emptied rather than left dangling. The next start-up begins from the default loop again.
  engine::PlayerLoop::SetPlayerLoop(engine::PlayerLoop::GetDefaultPlayerLoop());
  pool_.reset();
}

void GameUpdate::Update() {
  // Before start-up and after shut-down there is no pool and nothing to run.
  if (!SystemsPool::active) return;
  SystemsPool::active->UpdateSystems().OnUpdate();
}

template void engine::ComponentRegistry::Register<Game>();
template void engine::ComponentRegistry::Register<GameUpdate>();

}  // namespace kestrune

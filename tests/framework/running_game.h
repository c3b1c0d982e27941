#pragma once

#include "app/game_registration.h"
#include "engine/physics/physics_2d.h"
#include "framework/system/game.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/system/system_registry.h"
#include "framework/system/systems_pool.h"
#include "framework/frame_tick/time_manager.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// The game's systems and component types, registered once per test program.
inline void RegisterGameTypesOnce() {
  if (!SystemRegistry::Global().Has("GamePlatform.Sys")) RegisterGameTypes(SystemRegistry::Global());
}

// A running scene with the game started on it: the bootstrap and the frame drive on one object.
class RunningGame : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterGameTypesOnce();
    PhysicsTime::dt = 0;
    PhysicsTime::fixedTime = 0;
    TimeManager::frameTickTime = 0;
    gameObject = &Make("Game");
    gameObject->AddComponent<Game>();
    gameObject->AddComponent<GameUpdate>();
  }
  SystemsPool& pool() { return *SystemsPool::active; }

  engine::GameObject* gameObject = nullptr;
};

}  // namespace kestrune::testing

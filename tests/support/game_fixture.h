#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/frame_tick/time_manager.h"
#include "framework/system/framework_systems.h"
#include "framework/system/game.h"
#include "framework/system/system_registry.h"
#include "framework/system/systems_pool.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// One library's share of the game's registration: its systems by frame-order name and its
// component types for scene files (either may be null).
struct LibraryTypes {
  void (*systems)(SystemRegistry&) = nullptr;
  void (*components)() = nullptr;
};

inline constexpr LibraryTypes kFrameworkTypes{&RegisterFrameworkSystems, &RegisterFrameworkComponents};

// Registers a library's types in the global registry once per process (the registry refuses a
// name twice), so the fixtures of one program may ask for different sets.
inline void RegisterTypesOnce(const LibraryTypes& library) {
  static std::vector<std::pair<void (*)(SystemRegistry&), void (*)()>> done;
  const auto key = std::make_pair(library.systems, library.components);
  if (std::find(done.begin(), done.end(), key) != done.end()) return;
  done.push_back(key);
  if (library.systems) library.systems(SystemRegistry::Global());
  if (library.components) library.components();
}

// A running scene with the types of the libraries a test program tests registered (the
// framework's unless the suite names others) and the frame time at zero. StartGame() adds the
// bootstrap and the frame drive on one object, once the test has set up what the start-up reads
// (the device, the preferences).
class GameFixture : public EngineFixture {
 protected:
  explicit GameFixture(std::vector<LibraryTypes> libraries = {kFrameworkTypes}) : libraries_(std::move(libraries)) {}

  void SetUp() override {
    EngineFixture::SetUp();
    for (const LibraryTypes& library : libraries_) RegisterTypesOnce(library);
    PhysicsTime::dt = 0;
    PhysicsTime::fixedTime = 0;
    TimeManager::frameTickTime = 0;
  }

  engine::GameObject& StartGame() {
    engine::GameObject& game = Make("Game");
    game.AddComponent<Game>();
    game.AddComponent<GameUpdate>();
    return game;
  }
  // The started game's system pool.
  SystemsPool& pool() {
    if (!SystemsPool::active) throw std::logic_error("No game is running: call StartGame() first");
    return *SystemsPool::active;
  }

 private:
  std::vector<LibraryTypes> libraries_;
};

}  // namespace kestrune::testing

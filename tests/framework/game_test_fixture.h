#pragma once

#include "app/game_registration.h"
#include "engine/core/game_object.h"
#include "engine/input/keyboard.h"
#include "engine/loop/debug_lines.h"
#include "engine/platform/analytics.h"
#include "engine/platform/layers.h"
#include "engine/platform/local_time.h"
#include "framework/system/game.h"
#include "framework/system/system_registry.h"
#include "framework/system/systems_pool.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {

// A running scene with the game's types registered and the platform services at their
// defaults. StartGame() adds the bootstrap once the test has set up the device.
class GameTestFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    if (!SystemRegistry::Global().Has("GamePlatform.Sys")) RegisterGameTypes(SystemRegistry::Global());
  }

  engine::GameObject& StartGame() {
    engine::GameObject& game = Make("Game");
    game.AddComponent<Game>();
    game.AddComponent<GameUpdate>();
    return game;
  }
};

}  // namespace kestrune::testing

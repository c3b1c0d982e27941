#pragma once

#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/input/keyboard.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine_reset.h"
#include "engine/loop/player_loop.h"
#include "engine/loop/sequence.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/device.h"

namespace kestrune::testing {

// A running scene for each test on a clean engine, and a clean engine afterwards.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    engine::Resources::SetRoot(KESTRUNE_ASSET_DIR);
    scene = &engine::SceneManager::CreateScene("test");
    scene->SetRunning(true);
  }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    engine::ResetEngine();
    engine::Physics2D::Reset();
    engine::Keyboard::Reset();
  }

  // Runs frames with a fixed delta, as the headless mode does.
  void RunFrames(int count, double delta = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) engine::PlayerLoop::RunFrame(delta);
  }

  engine::GameObject& Make(const std::string& name) { return engine::GameObject::Create(name, *scene); }

  engine::Scene* scene = nullptr;
};

}  // namespace kestrune::testing

#pragma once

#include <memory>
#include <vector>

#include "app/game_registration.h"
#include "engine/core/files/asset_prefetch.h"
#include "engine/core/files/build_list.h"
#include "engine/core/scenes/scene.h"
#include "engine/input/input_device.h"
#include "engine/input/scripted_input_device.h"
#include "engine/platform/device.h"
#include "engine/platform/preference_store.h"
#include "scenes/flow/startup_state.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune::testing {

// The whole game from build index 0 on a 1280 x 720 screen, as the headless mode runs it, with
// preferences of its own.
class GameFromBootFixture : public GameFixture {
 protected:
  GameFromBootFixture() : GameFixture({{&RegisterGameTypes, nullptr}}) {}
  void SetUp() override {
    GameFixture::SetUp();
    engine::Preferences::Open(folder.path() / "preferences.json");
    engine::Device::info().screenWidth = 1280;
    engine::Device::info().screenHeight = 720;
    engine::BuildList::Load();
    // As the headless mode runs: loads take the same frames on every machine.
    engine::AssetPrefetch::SetRepeatable(true);
  }
  void TearDown() override {
    AutoResetStaticState::wasAutoResetting = false;
    engine::Input::SetDevice(std::make_unique<engine::ScriptedInputDevice>(
        true, false, std::vector<engine::ScriptedInputDevice::Entry>{}));
    engine::SceneManager::SetBuildList({});
    GameFixture::TearDown();
    engine::Preferences::Open({});
    engine::AssetPrefetch::SetRepeatable(false);
  }

  TempFolder folder;
};

}  // namespace kestrune::testing

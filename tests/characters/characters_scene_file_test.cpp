#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "characters/character_movement_settings.h"
#include "characters/characters_systems.h"
#include "characters/movement_overrides.h"
#include "engine/core/game_object.h"
#include "engine/core/load_context.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file.h"
#include "engine/loop/engine_reset.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

class CharactersSceneFile : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCharactersComponents();
    std::filesystem::create_directories(folder.path() / "scenes");
    engine::Resources::SetRoot(folder.path().string());
  }
  void TearDown() override { engine::ResetEngine(); }
  void Write(const std::string& json) {
    std::ofstream(folder.path() / "scenes/chars.json", std::ios::trunc) << json;
  }
  testing::TempFolder folder;
};

TEST_F(CharactersSceneFile, LoadsSettingsAndOverridesWithEnumsByName) {
  Write(R"({"objects": [{"id": 1, "name": "Movement", "components": [
      {"type": "CharacterMovementSettings", "followMode": "SyncWithPhysics", "maxTargetDistance": 3},
      {"type": "MovementOverride_MovementMode", "followMode": "None"},
      {"type": "MovementOverride_LookDirExtrapolation", "extrapolationTime": 0.5}]}]})");
  engine::Scene& scene = engine::SceneFile::Load("scenes/chars.json");
  engine::GameObject& object = scene.GetRoot(0);
  auto* settings = object.GetComponent<CharacterMovementSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->followMode, CharacterFollowMode::SyncWithPhysics);
  EXPECT_EQ(settings->maxTargetDistance, 3);
  EXPECT_EQ(object.GetComponent<MovementOverride_MovementMode>()->followMode, CharacterFollowMode::None);
  EXPECT_FLOAT_EQ(object.GetComponent<MovementOverride_LookDirExtrapolation>()->extrapolationTime, 0.5f);
}

TEST_F(CharactersSceneFile, RefusesBadValuesNamingTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type": "CharacterMovementSettings", "followMode": "Fly"})", "followMode"},
      {R"({"type": "CharacterMovementSettings", "extrapolationTime": -1})", "extrapolationTime"},
      {R"({"type": "MovementOverride_MaxSpeedMultiplier", "maxSpeedMultiplier": 1e30})", "maxSpeedMultiplier"},
      {R"({"type": "MovementOverride_MaxTargetDistance", "maxDistance": -2})", "maxDistance"},
  };
  for (auto [component, field] : cases) {
    SCOPED_TRACE(component);
    Write(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}");
    try {
      engine::SceneFile::Load("scenes/chars.json");
      ADD_FAILURE() << "loaded";
    } catch (const engine::AssetFileError& e) {
      EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace kestrune

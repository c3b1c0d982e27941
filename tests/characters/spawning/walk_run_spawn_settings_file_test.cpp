/*
 * Tests that spawn settings can be read from a scene file and that bad values are refused there. A
 * test writes a small scene with one object into a temporary folder, loads it through the resource
 * root, and then reads the components or looks for the field name in the error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "characters/characters_systems.h"
#include "characters/spawning/walk_run_spawn_settings.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/loop/engine_reset.h"
#include "tests/support/refusals.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

class WalkRunSpawnSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCharactersComponents();
    // The folder has to exist before Write, because an output stream makes files but not
    // directories.
    std::filesystem::create_directories(folder.path() / "scenes");
    engine::Resources::SetRoot(folder.path().string());
  }
  // The resource root is shared by the whole process, so without a reset the next test could look
  // in this one's folder.
  void TearDown() override { engine::ResetEngine(); }
  // Places the given text inside the component array, so several components are passed with commas
  // between them. The old scene is overwritten, and the unnamed stream closes at the end of the
  // statement, so the file is complete before it is loaded.
  void Write(const std::string& components) {
    std::ofstream(folder.path() / "scenes/spawn.json", std::ios::trunc)
        << R"({"objects": [{"id": 1, "name": "Spawner", "components": [)" << components << "]}]}";
  }
  testing::TempFolder folder;
};

TEST_F(WalkRunSpawnSettingsFile, LoadsSettingsWithEnumsByName) {
  // Reference 1 is the id Write gives its only object, so the bounds setting points back at the
  // spawner.
  Write(R"({"type": "CharacterSpawnSetting_State", "state": "FallFromSky"},
      {"type": "CharacterSpawnSetting_SetLookDirAngleRange", "angleRange": {"min": -30, "max": 30}},
      {"type": "CharacterSpawnSetting_PhysicsLayer", "physicsLayer": "Layer2"},
      {"type": "CharacterSpawnSetting_Bounds", "boundsObject": {"ref": 1}},
      {"type": "CharacterSpawnSetting_InitWithRunStep"})");
  engine::GameObject& spawner = engine::SceneFile::Load("scenes/spawn.json").GetRoot(0);
  EXPECT_EQ(spawner.GetComponent<CharacterSpawnSetting_State>()->state, CharacterSpawnSetting_State::State::FallFromSky);
  EXPECT_EQ(spawner.GetComponent<CharacterSpawnSetting_SetLookDirAngleRange>()->angleRange, FloatRange(-30, 30));
  EXPECT_EQ(spawner.GetComponent<CharacterSpawnSetting_PhysicsLayer>()->physicsLayer, CharacterPhysicsLayer::Layer2);
  EXPECT_EQ(spawner.GetComponent<CharacterSpawnSetting_Bounds>()->boundsObject.get(), &spawner);
  EXPECT_NE(spawner.GetComponent<CharacterSpawnSetting_InitWithRunStep>(), nullptr);
}

TEST_F(WalkRunSpawnSettingsFile, RefusesBadValuesNamingTheField) {
  const testing::Refusal<> cases[] = {
      {R"({"type": "CharacterSpawnSetting_State", "state": "Fly"})", "state"},
      {R"({"type": "CharacterSpawnSetting_RandomRadius", "radiusRandomness": -0.1})", "radiusRandomness"},
      {R"({"type": "CharacterSpawnSetting_Radius", "radius": 1e30})", "radius"},
      {R"({"type": "CharacterSpawnSetting_Voice", "voiceId": -2})", "voiceId"},
      {R"({"type": "CharacterSpawnSetting_PointAtTargetInGroup", "idInGroup": -1})", "idInGroup"},
      {R"({"type": "CharacterSpawnSetting_SetLookDirAngleRange", "angleRange": {"min": 0, "max": 1e9}})", "angleRange"},
      {R"({"type": "CharacterSpawnSetting_Velocity", "velocity": [0, 1e9]})", "velocity"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(component);
    engine::SceneFile::Load("scenes/spawn.json");
  });
}

}  // namespace
}  // namespace kestrune

/*
 * Writes small scenes as JSON text, loads them with engine::SceneFile and checks what arrives in
 * the spawner and count keeper components. One test reads numbers and object references back from
 * a well-formed scene. The other loads one bad component at a time and expects an AssetFileError
 * that names the field. Both use the same file path, so a Load reads whatever the latest Write put
 * there.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/characters_systems.h"
#include "characters/spawners/count_keepers.h"
#include "characters/spawners/positions_list_spawners.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "geometry/components/geometry_systems.h"
#include "geometry/components/positions/position_2d.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class SpawnersFile : public testing::SceneFileFixture {
 protected:
  // The base fixture is set up first, then the component types are registered, all before a test
  // body loads a scene that names them.
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterGeometryComponents();
    RegisterCharactersComponents();
  }
  // Hides the base Write and fixes the path to the one the tests load. The call inside must stay
  // qualified, since the plain name would find this one-argument version.
  void Write(const std::string& json) { SceneFileFixture::Write(json, "scenes/spawners.json"); }
};

// A group that spawns its kids at the points of its own list each time its scene is entered,
// and a keeper holding another spawner's group at a count.
TEST_F(SpawnersFile, LoadsSpawnersAndKeepers) {
  // A ref holds the id of an object in the same scene. Kids points at itself with ref 1, while
  // Keeper points back to Kids with ref 1 and at itself with ref 2.
  Write(R"({"objects": [
      {"id": 1, "name": "Kids", "components": [
        {"type": "CharacterGroup"}, {"type": "SpawnGroupTarget", "targetGroupObject": {"ref": 1}},
        {"type": "SpawnInstantiatorReference"},
        {"type": "CharacterRepresentationTypeComponent", "representationType": "WalkRun"},
        {"type": "Position2DList", "positions": [[-0.5, 0], [0.5, 0]]},
        {"type": "SpawnCharactersFromPositions_EnterScene"}]},
      {"id": 2, "name": "Keeper", "components": [
        {"type": "MaxGroupCount", "spawnerObject": {"ref": 1}, "maxCount": 4},
        {"type": "KeepGroupCount", "targetCount": 6, "groupObject": {"ref": 1}},
        {"type": "SpawnCharactersFromWrappedPositions", "wrapBoundsObject": {"ref": 1}, "currPosId": 2},
        {"type": "SpawnCharactersFromPositionsInRect", "rectObject": {"ref": 2}}]}]})");
  engine::Scene& scene = engine::SceneFile::Load("scenes/spawners.json");
  engine::GameObject& kids = scene.GetRoot(0);
  engine::GameObject& keeper = scene.GetRoot(1);
  ASSERT_NE(kids.GetComponent<SpawnCharactersFromPositions_EnterScene>(), nullptr);
  EXPECT_EQ(kids.GetComponent<Position2DList>()->positions.size(), 2u);
  // Comparing addresses shows that ref 1 became the loaded Kids object itself, not merely an
  // object that looks like it.
  EXPECT_EQ(keeper.GetComponent<MaxGroupCount>()->spawnerObject.get(), &kids);
  EXPECT_EQ(keeper.GetComponent<MaxGroupCount>()->maxCount, 4);
  EXPECT_EQ(keeper.GetComponent<KeepGroupCount>()->targetCount, 6);
  EXPECT_EQ(keeper.GetComponent<SpawnCharactersFromWrappedPositions>()->currPosId, 2);
  EXPECT_EQ(keeper.GetComponent<SpawnCharactersFromPositionsInRect>()->rectObject.get(), &keeper);
}

// Authored counts and indexes out of range are refused naming the field: a negative count or
// one far past the pool size never reaches a spawner.
TEST_F(SpawnersFile, RefusesCountsOutOfRange) {
  // Each row pairs a component with the field its error must name. The value 1e9 fits a 32-bit
  // int, whose maximum is 2147483647, so fitting the type is not enough to be accepted.
  const testing::Refusal<> cases[] = {
      {R"({"type": "KeepGroupCount", "targetCount": -1})", "targetCount"},
      {R"({"type": "KeepGroupCount", "targetCount": 2147483647})", "targetCount"},
      {R"({"type": "KeepGroupCount", "targetCount": 1e9})", "targetCount"},
      {R"({"type": "MaxGroupCount", "maxCount": -1})", "maxCount"},
      {R"({"type": "MaxGroupCount", "maxCount": 1e9})", "maxCount"},
      {R"({"type": "SpawnCount", "count": 2147483647})", "count"},
      {R"({"type": "SpawnCount", "count": 1e9})", "count"},
      {R"({"type": "SpawnCharactersFromPositionsAndSpawnCount", "currPosId": -1})", "currPosId"},
      {R"({"type": "SpawnCharactersFromWrappedPositions", "currPosId": 2147483647})", "currPosId"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    // Wraps the component in a scene with one object, so the field under test is the only number
    // in the file.
    Write(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}");
    engine::SceneFile::Load("scenes/spawners.json");
  });
}

}  // namespace
}  // namespace kestrune

/*
 * Checks how the falling kid's components and their input scheme are read from scene files. Each
 * test writes scene JSON as text, loads it through the fixture and looks at what comes out. One
 * scene is valid and its loaded fields are compared one by one; the other scenes each hold a
 * single bad component and must fail to load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole_input.h"
#include "mechanics/interactions/mechanics_systems.h"
#include "mechanics/schemes/input_falling_characters.h"
#include "mechanics/schemes/schemes_systems.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class HoleFallSceneFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // The scene texts below name component types from both the mechanics and the schemes, so both
    // sets are registered before a test calls Load.
    RegisterMechanicsComponents();
    RegisterSchemesComponents();
  }
};

TEST_F(HoleFallSceneFile, LoadsTheFallingKidAndTheSchemeWithEnumsByName) {
  Write(R"({"objects": [
      {"id": 1, "name": "Kid", "components": [
        {"type": "CharacterFallingInHole", "speedRange": {"min": 2, "max": 8}, "rotationSpeed": 45,
         "rotationSpeedFromPhysicsSpeed": 90, "mode": "Release", "inputRotationMultiplier": 5},
        {"type": "CharacterFallingInHoleInputSwitch", "inputDir": "Up"},
        {"type": "CharacterFallingInHoleInputAutoRelease", "holdDelay": 2.5}]},
      {"id": 2, "name": "Input", "components": [
        {"type": "Input_FallingCharacters", "swipeVelocity": 20, "preferredInput": "Down", "force": 50}]}]})");
  engine::Scene& scene = Load();
  // Roots follow the order of the "objects" array: the kid is root 0 and the input object root 1.
  const engine::GameObject& kid = scene.GetRoot(0);
  const auto& fall = *kid.GetComponent<CharacterFallingInHole>();
  // The numbers in the scene are whole or, like 2.5, exact in binary, so plain equality is enough
  // here and below.
  EXPECT_EQ(fall.speedRange, FloatRange(2, 8));
  EXPECT_EQ(fall.rotationSpeed, 45);
  EXPECT_EQ(fall.rotationSpeedFromPhysicsSpeed, 90);
  EXPECT_EQ(fall.mode, CharacterFallingInHoleMode::Release);
  EXPECT_EQ(fall.inputRotationMultiplier, 5);
  EXPECT_EQ(kid.GetComponent<CharacterFallingInHoleInputSwitch>()->inputDir, CharacterFallingInHoleInputDir::Up);
  EXPECT_EQ(kid.GetComponent<CharacterFallingInHoleInputAutoRelease>()->holdDelay, 2.5f);
  const auto& scheme = *scene.GetRoot(1).GetComponent<Input_FallingCharacters>();
  EXPECT_EQ(scheme.swipeVelocity, 20);
  EXPECT_EQ(scheme.preferredInput, CharacterFallingInHoleInputDir::Down);
  EXPECT_EQ(scheme.force, 50);
}

// A mode other than Release (0) or Slowdown (1) is refused when the file loads, by number as
// well as by an unknown name, and so are values out of range.
TEST_F(HoleFallSceneFile, RefusesBadValuesNamingTheField) {
  // Each row pairs a component with the field its error must name, and sets only that field, so no
  // other value can cause the refusal. The bare numbers 1 for mode and 0 for preferredInput are
  // refused too, since these fields are written by name. 1e30 still fits in a float, so those rows
  // test a range limit and not an overflow.
  const testing::Refusal<> cases[] = {
      {R"({"type": "CharacterFallingInHole", "mode": 2})", "mode"},
      {R"({"type": "CharacterFallingInHole", "mode": 1})", "mode"},
      {R"({"type": "CharacterFallingInHole", "mode": "Hover"})", "mode"},
      {R"({"type": "CharacterFallingInHole", "speedRange": {"min": 0, "max": 1e30}})", "speedRange"},
      {R"({"type": "CharacterFallingInHole", "rotationSpeed": 1e30})", "rotationSpeed"},
      {R"({"type": "CharacterFallingInHoleInputSwitch", "inputDir": "Left"})", "inputDir"},
      {R"({"type": "CharacterFallingInHoleInputAutoRelease", "holdDelay": -1})", "holdDelay"},
      {R"({"type": "Input_FallingCharacters", "swipeVelocity": -5})", "swipeVelocity"},
      {R"({"type": "Input_FallingCharacters", "preferredInput": 0})", "preferredInput"},
      {R"({"type": "Input_FallingCharacters", "force": 1e30})", "force"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    // Wraps the row's component in a scene with one object, so the rest of the text stays the same
    // from row to row.
    Write(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}");
    Load();
  });
}

}  // namespace
}  // namespace kestrune

/*
 * Writes small scene files as JSON, loads them and checks the components that come out. One valid
 * file shows settings reaching their components; a table of bad components then takes the same
 * path, where the load must throw an AssetFileError.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "mechanics/interactions/mechanics_systems.h"
#include "mechanics/interactions/swim/swim_character.h"
#include "mechanics/interactions/swim/swim_reactions.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune::testing {
namespace {

class SwimSceneFile : public SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // The scene file names component types as strings, so they are registered before a test loads
    // one.
    RegisterMechanicsComponents();
  }
};

// Swimmers' settings load by name; a height or pressure that is no number or out of reach is
// refused naming the field, and so is an unknown state.
TEST_F(SwimSceneFile, SettingsLoadAndBadValuesAreRefused) {
  Write(R"({"objects": [{"id": 1, "name": "Swimmer", "components": [
      {"type": "SwimCharacterState", "targetState": "Falling"},
      {"type": "SwimCharacterPhysics", "bodyState": {"position": 2, "velocity": -1}, "pressure": 0.5},
      {"type": "DelayedSwimSpawner", "delayBetweenSpawns": 0.5},
      {"type": "SwimCharacterDownForce", "settings": {"distance": {"min": 1, "max": 4}}}]}]})");
  engine::Scene& scene = Load();
  // The iterator yields a pointer, hence two dereferences; the file has one object, so the first
  // root is the swimmer.
  const engine::GameObject& swimmer = **scene.roots().begin();
  EXPECT_EQ(swimmer.GetComponent<SwimCharacterState>()->targetState, SwimCharacterState::State::Falling);
  EXPECT_EQ(swimmer.GetComponent<SwimCharacterPhysics>()->bodyState.position, 2.0f);
  EXPECT_EQ(swimmer.GetComponent<SwimCharacterPhysics>()->pressure, 0.5f);
  EXPECT_EQ(swimmer.GetComponent<DelayedSwimSpawner>()->delayBetweenSpawns, 0.5f);
  EXPECT_EQ(swimmer.GetComponent<SwimCharacterDownForce>()->settings.distance, FloatRange(1, 4));

  // Each row pairs a component with the field its error must name. JSON has no literal for NaN or
  // infinity, so those arrive as strings, while 1e9 is a proper number refused for its size.
  const Refusal<> cases[] = {
      {R"({"type": "SwimCharacterPhysics", "bodyState": {"position": "NaN"}})", "position"},
      {R"({"type": "SwimCharacterPhysics", "bodyState": {"velocity": "Infinity"}})", "velocity"},
      {R"({"type": "SwimCharacterPhysics", "pressure": 1e9})", "pressure"},
      {R"({"type": "SwimCharacterState", "targetState": "Flying"})", "targetState"},
      {R"({"type": "DelayedSwimSpawner", "delayBetweenSpawns": "NaN"})", "delayBetweenSpawns"},
  };
  ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    // Only the spliced-in component varies between cases; the object around it stays the same.
    Write(std::string(R"({"objects": [{"id": 1, "name": "A", "components": [)") + component + "]}]}");
    Load();
  });
}

}  // namespace
}  // namespace kestrune::testing

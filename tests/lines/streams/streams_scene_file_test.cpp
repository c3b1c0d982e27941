/*
 * Writes small JSON scenes, loads them and checks that the stream components take their settings
 * by field name, and that a bad value fails the load with an error naming its field. Both halves
 * share the pair Write() then Load(), and each refused case writes its own scene text first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "lines/streams/force_buffer_force_stream.h"
#include "lines/streams/lines_streams_systems.h"
#include "lines/streams/turning_stream_state.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune::testing {
namespace {

class StreamsSceneFile : public SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // Must run before a Load(), since the scene text names these component types as strings.
    RegisterLinesStreamsComponents();
  }
};

// The streams' settings load by name; values out of reach or no number are refused naming the field.
TEST_F(StreamsSceneFile, SettingsLoadAndBadValuesAreRefused) {
  Write(R"({"objects": [{"id": 1, "name": "Stream", "components": [
      {"type": "ForceBufferForce_Stream", "normalForceRange": {"min": 0.8, "max": 0.3}, "forceFromLeft": false},
      {"type": "TurningStreamState", "requiredLeaveCount": 6, "state": "Finishing"}]}]})");
  engine::Scene& scene = Load();
  const engine::GameObject& stream = **scene.roots().begin();
  // A min of 0.8 above a max of 0.3 is kept in that order, neither swapped nor clamped.
  EXPECT_EQ(stream.GetComponent<ForceBufferForce_Stream>()->normalForceRange, FloatRange(0.8f, 0.3f));
  EXPECT_FALSE(stream.GetComponent<ForceBufferForce_Stream>()->forceFromLeft);
  EXPECT_EQ(stream.GetComponent<TurningStreamState>()->requiredLeaveCount, 6);
  EXPECT_EQ(stream.GetComponent<TurningStreamState>()->state, TurningStreamState::State::Finishing);

  // For a range the refusal names the outer field: a bad "min" inside streamForceRange is reported
  // as streamForceRange.
  const Refusal<> cases[] = {
      {R"({"type": "ForceBufferForce_Stream", "streamForceRange": {"min": "NaN"}})", "streamForceRange"},
      {R"({"type": "ForceBufferForce_Stream", "normalForceRange": {"max": 1e9}})", "normalForceRange"},
      {R"({"type": "TurningStreamState", "requiredLeaveCount": -1})", "requiredLeaveCount"},
      {R"({"type": "TurningStreamState", "state": "Open"})", "state"},
      {R"({"type": "SpawnCharacterOnStream", "normalizedPos": "Infinity"})", "normalizedPos"},
      {R"({"type": "AngleFromStreamDir", "outputAngle": 1e9})", "outputAngle"},
  };
  ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(std::string(R"({"objects": [{"id": 1, "name": "A", "components": [)") + component + "]}]}");
    Load();
  });
}

}  // namespace
}  // namespace kestrune::testing

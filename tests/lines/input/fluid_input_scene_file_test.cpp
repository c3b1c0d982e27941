/*
 * Loads one-object scenes from JSON text and checks what the fluid input and pressure wave
 * components hold afterwards, or how the load is refused. Both tests go through LoadObject, which
 * wraps component JSON in a scene, writes it and loads it back. The component types are registered
 * in SetUp, before a scene is read, since the loader has to recognise the type names in the JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "lines/base/lines_base_systems.h"
#include "lines/input/copy_input_events_to_lines.h"
#include "lines/input/fluid_line_input.h"
#include "lines/input/fluid_pressure_waves.h"
#include "lines/lines_systems.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class FluidInputSceneFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterLinesBaseComponents();
    RegisterLinesComponents();
  }
  engine::GameObject& LoadObject(const std::string& components) {
    // The text is pasted straight into the components array, so a caller may pass several
    // components separated by commas, as the first test does.
    Write(R"({"objects": [{"id": 1, "name": "Pump", "components": [)" + components + "]}]}");
    return Load().GetRoot(0);
  }
};

TEST_F(FluidInputSceneFile, LoadsTheInputAndTheWavesAndKeepsTheDefaults) {
  engine::GameObject& object = LoadObject(R"(
      {"type": "FluidLineInput", "influenceRange": {"min": 0.5, "max": 2}, "influenceMultiplier": 0.8},
      {"type": "FluidPressureWaves", "forces": [{"position": 1, "frequency": 0.5, "pressure": 300}]},
      {"type": "FluidPressureWavesOld", "speed": 3, "size": 6, "pressure": 200},
      {"type": "FluidPressureWavesSynchronized", "size": 4, "pressure": 100},
      {"type": "CopyInputEventsToLines"})");
  const auto& input = *object.GetComponent<FluidLineInput>();
  EXPECT_EQ(input.influenceRange, FloatRange(0.5f, 2));
  EXPECT_FLOAT_EQ(input.influenceMultiplier, 0.8f);
  // widthPadding and maxVelocity are absent from the JSON above, so these two checks pin the
  // defaults: a padding of 1 and no speed cap.
  EXPECT_FLOAT_EQ(input.widthPadding, 1);
  EXPECT_TRUE(std::isinf(input.maxVelocity));
  const auto& forces = object.GetComponent<FluidPressureWaves>()->forces;
  ASSERT_EQ(forces.size(), 1u);
  EXPECT_FLOAT_EQ(forces[0].frequency, 0.5f);
  EXPECT_FLOAT_EQ(forces[0].pressure, 300);
  EXPECT_FLOAT_EQ(object.GetComponent<FluidPressureWavesOld>()->size, 6);
  // speed is left out for this wave while size and pressure are given, so 1 is its default.
  EXPECT_FLOAT_EQ(object.GetComponent<FluidPressureWavesSynchronized>()->speed, 1);
  EXPECT_NE(object.GetComponent<CopyInputEventsToLines>(), nullptr);
}

// Wavelengths of no length, negative paddings and speeds, and numbers that are not numbers.
TEST_F(FluidInputSceneFile, RefusesBadRangesAndWaves) {
  // Each row holds a single fault, so a refusal can't come from another field. NaN and Infinity
  // are quoted because JSON has no number literal for them. 1e30 still fits in a float, so its
  // refusal depends on a limit on the field and not on overflow.
  const std::vector<testing::Refusal<>> cases = {
      {R"({"type": "FluidLineInput", "widthPadding": -1})", "widthPadding"},
      {R"({"type": "FluidLineInput", "influenceRange": {"min": "NaN", "max": 1}})", "influenceRange"},
      {R"({"type": "FluidLineInput", "influenceRange": {"min": 3, "max": 1}})",
       "component 'FluidLineInput': field 'influenceRange': min 3 is above max 1"},
      {R"({"type": "FluidLineInput", "maxVelocity": -3})", "maxVelocity"},
      {R"({"type": "FluidLineInput", "influenceMultiplier": 1e30})", "influenceMultiplier"},
      {R"({"type": "FluidPressureWaves", "forces": [{"frequency": "Infinity"}]})", "frequency"},
      {R"({"type": "FluidPressureWavesOld", "size": 0})", "size"},
      {R"({"type": "FluidPressureWavesSynchronized", "size": -4})", "size"},
      {R"({"type": "FluidPressureWavesSynchronized", "pressure": 1e30})", "pressure"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) { LoadObject(component); },
                                                  [](const auto&, const std::string& message) {
                                                    // Whichever field is at fault, the message must also
                                                    // name the scene file.
                                                    EXPECT_NE(message.find("scenes/test.json"), std::string::npos)
                                                        << message;
                                                  });
}

}  // namespace
}  // namespace kestrune

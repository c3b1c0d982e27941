/*
 * Checks how the components that shape a line from its fluid are read from a scene file. Each test
 * passes component JSON to LoadLine, which wraps it in a scene with one object, writes the file
 * and loads it. One test reads the fields back from the loaded components; the other expects the
 * load to throw for each bad value. Component types are registered in SetUp, before any scene is
 * loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "lines/base/lines_base_systems.h"
#include "lines/lines_systems.h"
#include "lines/shape/line_normal_noise_from_fluid.h"
#include "lines/shape/line_settings_width.h"
#include "lines/shape/line_width_from_fluid.h"
#include "lines/shape/line_width_reset.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

// Both tests go through LoadLine, so accepted and refused values take the same path through the
// loader.
class LineShapeFromFluidSceneFile : public testing::SceneFileFixture {
 protected:
  // The base set-up runs first, then both sets of line components are registered, so the type
  // names in the JSON can be resolved.
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterLinesBaseComponents();
    RegisterLinesComponents();
  }
  // Takes the inside of the components array: one or more JSON objects separated by commas,
  // without the outer brackets. What the load throws passes through to the caller, which the
  // refusal test relies on.
  engine::GameObject& LoadLine(const std::string& components) {
    Write(R"({"objects": [{"id": 1, "name": "Channel", "components": [)" + components + "]}]}");
    return Load().GetRoot(0);
  }
};

TEST_F(LineShapeFromFluidSceneFile, LoadsTheFluidShapeAndKeepsTheDefaultsOfUnwrittenFields) {
  engine::GameObject& line = LoadLine(R"(
      {"type": "LineWidthReset"},
      {"type": "LineSettings_Width", "startToEndWidth": {"min": 0.8, "max": 1.2}},
      {"type": "LineWidthFromFluid",
       "settings": {"widthStartToEnd": {"min": 1, "max": 2}, "defaultPressure": 20000,
                    "overPressurePerWidthUnit": 5000}},
      {"type": "LineNormalNoiseFromFluid", "amplitude": 0.25, "speed": 1.5})");
  EXPECT_NE(line.GetComponent<LineWidthReset>(), nullptr);
  EXPECT_EQ(line.GetComponent<LineSettings_Width>()->startToEndWidth, FloatRange(0.8f, 1.2f));
  const auto& settings = line.GetComponent<LineWidthFromFluid>()->settings;
  EXPECT_EQ(settings.widthStartToEnd, FloatRange(1, 2));
  EXPECT_FLOAT_EQ(settings.defaultPressure, 20000);
  EXPECT_FLOAT_EQ(settings.overPressurePerWidthUnit, 5000);
  const auto& noise = *line.GetComponent<LineNormalNoiseFromFluid>();
  // The JSON gives no pressureThreshold and no scale, so 10000 here and 2 below are the defaults,
  // while amplitude and speed come from the file.
  EXPECT_FLOAT_EQ(noise.pressureThreshold, 10000);
  EXPECT_FLOAT_EQ(noise.amplitude, 0.25f);
  EXPECT_FLOAT_EQ(noise.scale, 2);
  EXPECT_FLOAT_EQ(noise.speed, 1.5f);
}

// Widths that are not numbers or huge, and divisors of 0, are refused with file and field.
TEST_F(LineShapeFromFluidSceneFile, RefusesBadWidthsPressuresAndScales) {
  // Each entry pairs a component that has one bad value with the field the error must name. NaN
  // and Infinity are written as strings because JSON has no such numbers. 1e30 still fits in a
  // float, so refusing it takes a limit on size and not just a check for finite values.
  const std::vector<testing::Refusal<>> cases = {
      {R"({"type": "LineSettings_Width", "startToEndWidth": {"min": "NaN", "max": 1}})", "startToEndWidth"},
      {R"({"type": "LineSettings_Width", "startToEndWidth": {"min": 1, "max": 1e30}})", "startToEndWidth"},
      {R"({"type": "LineSettings_Width", "startToEndWidth": {"min": -1, "max": 1}})", "startToEndWidth"},
      {R"({"type": "LineWidthFromFluid", "settings": {"widthStartToEnd": {"min": 1e30, "max": 1}}})",
       "widthStartToEnd"},
      {R"({"type": "LineWidthFromFluid", "settings": {"defaultPressure": "Infinity"}})", "defaultPressure"},
      {R"({"type": "LineWidthFromFluid", "settings": {"overPressurePerWidthUnit": 1e30}})",
       "overPressurePerWidthUnit"},
      {R"({"type": "LineNormalNoiseFromFluid", "scale": 0})", "scale"},
      {R"({"type": "LineNormalNoiseFromFluid", "amplitude": 1e30})", "amplitude"},
      {R"({"type": "LineNormalNoiseFromFluid", "pressureThreshold": "NaN"})", "pressureThreshold"},
      {R"({"type": "LineNormalNoiseFromFluid", "speed": "-Infinity"})", "speed"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) { LoadLine(component); },
                                                  [](const auto&, const std::string& message) {
                                                    // The field alone wouldn't tell which scene to mend,
                                                    // so the message must hold the file's path too.
                                                    EXPECT_NE(message.find("scenes/test.json"), std::string::npos)
                                                        << message;
                                                  });
}

}  // namespace
}  // namespace kestrune

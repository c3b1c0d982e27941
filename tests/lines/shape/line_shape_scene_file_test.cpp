/*
 * Checks how the width, bevel and normal offset modifiers of a line are read from a scene file.
 * LoadLine turns a piece of component JSON into a scene with a single object and loads it from
 * disk. One test reads written and unwritten fields back from the components, and the other goes
 * through bad values that must make the load throw. SetUp has to register the component types
 * before the first load.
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
#include "lines/lines_systems.h"
#include "lines/shape/generate_line_mesh_bevel.h"
#include "lines/shape/line_normal_noise.h"
#include "lines/shape/line_width_fade_in.h"
#include "lines/shape/line_width_min_width.h"
#include "lines/shape/line_width_noise.h"
#include "lines/shape/line_width_smooth.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

// LoadLine serves both tests: one uses the object it returns, the other only the error it throws.
class LineShapeSceneFile : public testing::SceneFileFixture {
 protected:
  // The base fixture is set up before the line components are added to what the loader knows.
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterLinesBaseComponents();
    RegisterLinesComponents();
  }
  // The text goes between the brackets of the components array as it is, so several components
  // need commas between them and none at the end.
  engine::GameObject& LoadLine(const std::string& components) {
    Write(R"({"objects": [{"id": 1, "name": "Channel", "components": [)" + components + "]}]}");
    return Load().GetRoot(0);
  }
};

TEST_F(LineShapeSceneFile, LoadsTheModifiersAndKeepsTheDefaultsOfUnwrittenFields) {
  engine::GameObject& line = LoadLine(R"(
      {"type": "LineWidthMinWidth", "minWidth": 0.3},
      {"type": "LineWidthSmooth", "iterationCount": 4},
      {"type": "LineWidthNoise", "amplitude": 0.2, "scale": 3},
      {"type": "LineWidthFadeIn", "range": {"min": 0.5, "max": 2}},
      {"type": "GenerateLineMeshBevel", "enabled": false,
       "bevelEnd": {"active": true, "start": 0.25, "distance": 1.5, "endWidth": 0.2}},
      {"type": "LineNormalReset"},
      {"type": "LineNormalNoise", "offset": 7, "amplitude": -0.4},
      {"type": "Setup_LineSettings_End"})");
  const auto& limits = *line.GetComponent<LineWidthMinWidth>();
  EXPECT_FLOAT_EQ(limits.minWidth, 0.3f);
  // maxWidth isn't in the JSON; its default is infinity, which means no upper limit.
  EXPECT_TRUE(std::isinf(limits.maxWidth));
  EXPECT_EQ(line.GetComponent<LineWidthSmooth>()->iterationCount, 4);
  EXPECT_FLOAT_EQ(line.GetComponent<LineWidthNoise>()->scale, 3);
  EXPECT_EQ(line.GetComponent<LineWidthFadeIn>()->range, FloatRange(0.5f, 2));
  const auto& bevel = *line.GetComponent<GenerateLineMeshBevel>();
  // The component's enabled flag and the active flag of each bevel are separate: here the
  // component is off while its end bevel is active.
  EXPECT_FALSE(bevel.enabled());
  EXPECT_TRUE(bevel.bevelEnd.active);
  EXPECT_FLOAT_EQ(bevel.bevelEnd.distance, 1.5f);
  // The JSON has no bevelStart, so the start keeps its inactive default even though the end was
  // written.
  EXPECT_FALSE(bevel.bevelStart.active);
  const auto& noise = *line.GetComponent<LineNormalNoise>();
  EXPECT_FLOAT_EQ(noise.offset, 7);
  // A negative amplitude is accepted for the normal noise, unlike a negative scale, which the next
  // test expects to be refused.
  EXPECT_FLOAT_EQ(noise.amplitude, -0.4f);
  EXPECT_FLOAT_EQ(noise.scale, 1);
}

// Widths and lengths that are not numbers, huge, or divided by: refused with file and field.
TEST_F(LineShapeSceneFile, RefusesBadWidthsScalesAndCounts) {
  // One bad value per entry, with the field name expected in the error. An iterationCount of
  // 1000000 is a valid integer and 4 loads above, so the refusal comes from an upper limit. For
  // the bevels the inner field is named, such as endWidth, not the bevelStart around it.
  const std::vector<testing::Refusal<>> cases = {
      {R"({"type": "LineWidthMinWidth", "minWidth": "NaN"})", "minWidth"},
      {R"({"type": "LineWidthMinWidth", "minWidth": 1e30})", "minWidth"},
      {R"({"type": "LineWidthMinWidth", "maxWidth": -1})", "maxWidth"},
      {R"({"type": "LineWidthNoise", "amplitude": 1e30})", "amplitude"},
      {R"({"type": "LineWidthNoise", "scale": 0})", "scale"},
      {R"({"type": "LineNormalNoise", "scale": -2})", "scale"},
      {R"({"type": "LineNormalNoise", "amplitude": "Infinity"})", "amplitude"},
      {R"({"type": "LineWidthSmooth", "iterationCount": 1000000})", "iterationCount"},
      {R"({"type": "LineWidthFadeIn", "range": {"min": 0, "max": "Infinity"}})", "range"},
      {R"({"type": "GenerateLineMeshBevel", "bevelStart": {"endWidth": -1}})", "endWidth"},
      {R"({"type": "GenerateLineMeshBevel", "bevelEnd": {"distance": -0.5}})", "distance"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) { LoadLine(component); },
                                                  [](const auto&, const std::string& message) {
                                                    // Holds for every entry: besides the field, the
                                                    // message names the scene file that was being
                                                    // loaded.
                                                    EXPECT_NE(message.find("scenes/test.json"), std::string::npos)
                                                        << message;
                                                  });
}

}  // namespace
}  // namespace kestrune

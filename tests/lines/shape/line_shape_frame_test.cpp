#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "framework/system/update_system.h"
#include "lines/base/line_lists.h"
#include "lines/base/lines_base_systems.h"
#include "lines/lines_systems.h"
#include "lines/shape/generate_line_mesh_bevel.h"
#include "lines/shape/line_normal_noise.h"
#include "lines/shape/line_normal_reset.h"
#include "lines/shape/line_width_fade_in.h"
#include "lines/shape/line_width_min_width.h"
#include "lines/shape/line_width_smooth.h"
#include "lines/shape/setup_line_settings_end.h"
#include "tests/lines/shape/line_shape_fixture.h"
#include "tests/support/systems_fixture.h"

namespace kestrune {
namespace {

using testing::Floats;
using testing::Near;

// The modifiers in their frame groups, on lines laid out straight along x, one unit per point.
class LineShapeFrame : public testing::SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    StartSystems([](SystemRegistry& registry) {
      RegisterLinesBaseSystems(registry);
      RegisterLinesSystems(registry);
    });
  }

  engine::GameObject& StraightLine(const Floats& widths, const char* name = "Line") {
    engine::GameObject& line = Make(name);
    auto& positions = line.AddComponent<LinePositions>().positions;
    auto& length = line.AddComponent<LineLength>();
    for (std::size_t i = 0; i < widths.size(); ++i) {
      positions.push_back(glm::vec3(static_cast<float>(i), 0, 0));
      length.lengthsAlongLine.push_back(static_cast<float>(i));
    }
    length.length = widths.empty() ? 0.0f : static_cast<float>(widths.size() - 1);
    line.AddComponent<LineWidth>().widths = widths;
    return line;
  }

  void RunGroup(const char* name) { dynamic_cast<IUpdatableSystem&>(pool_->GetOrCreateSystem(name)).OnUpdate(); }
};

// Clamp, then smooth, then narrow the end, then fade the start in: any other order gives other
// widths.
TEST_F(LineShapeFrame, WidthModifiersRunInFrameOrder) {
  engine::GameObject& line = StraightLine({0, 0, 3, 0, 0});
  line.AddComponent<LineWidthFadeIn>().range = {1, 1};
  line.AddComponent<GenerateLineMeshBevel>().bevelEnd = {true, 0, 2, 0};
  line.AddComponent<LineWidthSmooth>();
  line.AddComponent<LineWidthMinWidth>();
  RunFrames(1);
  const float mid = 3.2f / 3;
  EXPECT_TRUE(Near(line.GetComponent<LineWidth>()->widths, {0, mid, mid, mid / 2, 0}));
}

TEST_F(LineShapeFrame, ResetOffsetsDoNotAccumulateFromFrameToFrame) {
  engine::GameObject& line = StraightLine(Floats(40, 1));
  // Off the integer lattice, where the noise would be 0.5 and the offsets 0.
  for (int i = 0; i < 40; ++i) line.GetComponent<LineLength>()->lengthsAlongLine[i] = 0.3f * static_cast<float>(i);
  line.AddComponent<LineNormalOffsets>().normalOffsets.assign(40, 0);
  line.AddComponent<LineNormalReset>();
  line.AddComponent<LineNormalNoise>();
  RunFrames(1);
  const Floats first = line.GetComponent<LineNormalOffsets>()->normalOffsets;
  RunFrames(2);
  EXPECT_EQ(line.GetComponent<LineNormalOffsets>()->normalOffsets, first);
  EXPECT_NE(first, Floats(40, 0));
}

// A line end node switches its line's bevel on at set-up; a node on a line without a bevel is
// logged with the object's name and the other nodes still set up.
TEST_F(LineShapeFrame, LineEndSetupEnablesTheBevel) {
  engine::GameObject& bare = StraightLine({1, 1}, "Bare");
  bare.AddComponent<Setup_LineSettings_End>();
  engine::GameObject& line = StraightLine({2, 2, 2});
  auto& bevel = line.AddComponent<GenerateLineMeshBevel>();
  bevel.bevelEnd = {true, 0, 0.5f, 0.25f};
  bevel.SetEnabled(false);
  line.AddComponent<Setup_LineSettings_End>();

  RunFrames(1);
  EXPECT_TRUE(Near(line.GetComponent<LineWidth>()->widths, {2, 2, 2})) << "a disabled bevel narrows nothing";

  engine::LogCapture log;
  RunGroup("SetupSceneSystems");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Setup_LineSettings_End on 'Bare'")) << "the error names the object";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GenerateLineMeshBevel"));
  ASSERT_TRUE(bevel.enabled());
  RunFrames(1);
  EXPECT_TRUE(Near(line.GetComponent<LineWidth>()->widths, {2, 2, 0.5f}));
}

}  // namespace
}  // namespace kestrune

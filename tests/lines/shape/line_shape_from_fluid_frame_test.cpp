#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/objects/game_object.h"
#include "lines/base/line_lists.h"
#include "lines/base/lines_base_systems.h"
#include "lines/curves/bezier_curve_3d.h"
#include "lines/fluid/fluid_1d.h"
#include "lines/graph/graph_node.h"
#include "lines/lines_systems.h"
#include "lines/shape/line_settings_width.h"
#include "lines/shape/line_width_from_fluid.h"
#include "lines/shape/line_width_reset.h"
#include "tests/lines/shape/line_shape_fixture.h"
#include "tests/support/systems_fixture.h"

namespace kestrune {
namespace {

using testing::Floats;
using testing::Near;

// The fluid shape in its frame group, on channels laid out straight along x whose fluid is
// sized from their points and filled at the pools' 20000.
class LineShapeFromFluidFrame : public testing::SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    StartSystems([](SystemRegistry& registry) {
      RegisterLinesBaseSystems(registry);
      RegisterLinesSystems(registry);
    });
  }

  engine::GameObject& Channel(const std::string& name, int points) {
    engine::GameObject& line = Make(name);
    auto& positions = line.AddComponent<LinePositions>().positions;
    for (int i = 0; i < points; ++i) positions.push_back(glm::vec3(static_cast<float>(i), 0, 0));
    line.AddComponent<LineLength>().requiresLengthUpdate = true;
    line.AddComponent<LineWidth>();
    line.AddComponent<LineStartOffset>();
    line.AddComponent<Fluid1D>();
    line.AddComponent<Fluid1DSizeFromLine>();
    line.AddComponent<GraphNode>();
    line.AddComponent<ChannelOpenState>();
    return line;
  }
};

// The settings reach the fluid width in the same frame, and the reset before it keeps the
// widths from adding up frame after frame; a marked upstream line sets the start offset.
TEST_F(LineShapeFromFluidFrame, WidthsComeFromTheFluidAfreshEachFrame) {
  engine::GameObject& up = Channel("Up", 5);
  up.AddComponent<BezierCurve3DConnectEndpoints>();
  engine::GameObject& line = Channel("Channel", 5);
  up.GetComponent<GraphNode>()->outputObjects.emplace_back(&line);
  line.AddComponent<LineWidthReset>();
  line.AddComponent<LineSettings_Width>().startToEndWidth = {2, 4};
  line.AddComponent<LineWidthFromFluid>().settings = {{0, 0}, 20000, 10000};

  RunFrames(1);
  const Floats expected = {2, 2.4f, 2.8f, 3.2f, 3.6f};
  EXPECT_TRUE(Near(line.GetComponent<LineWidth>()->widths, expected));
  RunFrames(2);
  EXPECT_TRUE(Near(line.GetComponent<LineWidth>()->widths, expected));
  EXPECT_FLOAT_EQ(line.GetComponent<LineStartOffset>()->offset, 4);
  EXPECT_FLOAT_EQ(up.GetComponent<LineStartOffset>()->offset, 0);
}

}  // namespace
}  // namespace kestrune

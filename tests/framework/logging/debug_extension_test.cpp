/*
 * Checks the segments that the debug drawing helpers add to the shared DebugLines list, and how
 * long they stay there. The list is global, so each test clears it before drawing, and it is read
 * by index, so the order in which a helper adds its segments matters.
 */
#include "framework/logging/debug_extension.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/loop/debug_lines.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

namespace DebugLines = engine::DebugLines;
using DebugExtensionTest = testing::EngineFixture;

TEST_F(DebugExtensionTest, PointIsACrossOfScaleAlongUpRightForward) {
  DebugLines::Clear();
  // The scale is the full length of each line, so with 2 the ends lie 1 from the centre.
  DebugExtension::DebugPoint({0, 0, 0}, {0, 0, 0, 0}, 2);
  const auto& lines = DebugLines::lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].from, glm::vec3(0, 1, 0));
  EXPECT_EQ(lines[0].to, glm::vec3(0, -1, 0));
  EXPECT_EQ(lines[1].from, glm::vec3(1, 0, 0));
  EXPECT_EQ(lines[2].to, glm::vec3(0, 0, -1));
  EXPECT_EQ(lines[0].color, engine::Color{});  // all zero is drawn white
}

TEST_F(DebugExtensionTest, EllipseLiesInPlaneNormalToUpWithItsRadii) {
  DebugLines::Clear();
  const glm::vec3 centre(1, 2, 3), up(0, 0, 5);
  DebugExtension::DebugEllipse(centre, up, {0, 1, 0, 1}, {2, 0.5f});
  const auto& lines = DebugLines::lines();
  // Steps of 4 degrees from 0 to 360 give 91 points, and the first segment starts and ends on the
  // first point. up has length 5, which must not stretch the radii.
  ASSERT_EQ(lines.size(), 91u);
  EXPECT_EQ(lines[0].from, lines[0].to);
  float longest = 0, shortest = 1e9f;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].from, lines[i - 1].to);
    const glm::vec3 d = lines[i].to - centre;
    EXPECT_NEAR(d.z, 0, 1e-5);
    longest = std::max(longest, glm::length(d));
    shortest = std::min(shortest, glm::length(d));
  }
  EXPECT_NEAR(longest, 2 * std::sin(glm::radians(88.0f)), 1e-4);  // 90 is no multiple of 4
  EXPECT_NEAR(shortest, 0.5f, 1e-4);
}

TEST_F(DebugExtensionTest, ArrowHeadAndLinesExpireAfterTheirDuration) {
  DebugLines::Clear();
  DebugExtension::DebugArrow2D({0, 0, 0}, {2, 0, 0}, {1, 1, 1, 1}, 0.5f, 0.1f);
  const auto& lines = DebugLines::lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].to, glm::vec3(2, 0, 0));
  EXPECT_EQ(lines[1].to, glm::vec3(1.5f, -0.5f, 0));  // side = (1,0,0) x forward = (0,-1,0)
  EXPECT_EQ(lines[2].to, glm::vec3(1.5f, 0.5f, 0));
  // Three frames make 0.06 s, less than the 0.1 s duration; five more make 0.16 s, past it.
  RunFrames(3, 0.02);
  EXPECT_EQ(DebugLines::lines().size(), 3u);
  RunFrames(5, 0.02);
  EXPECT_TRUE(DebugLines::lines().empty());
}

}  // namespace
}  // namespace kestrune

#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "characters/entity/character_physics_rigidbody_state.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/debug_lines.h"
#include "engine/platform/log.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "scenes/setup/setup_set_kinematic_with_raycasts.h"
#include "tests/scenes/setup/setup_fixture.h"

namespace kestrune {
namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

class SetupRaycasts : public testing::SetupFixture {
 protected:
  void SetUp() override {
    SetupFixture::SetUp();
    rectangle = &Make("Rect").AddComponent<WorldRectangle>();
    Make("Node").AddComponent<Setup_SetKinematicWithRaycasts>().rectangleObject = &rectangle->gameObject();
  }
  // The y of each ray drawn in that colour, in drawing order.
  static std::vector<float> RayRows(const engine::Color& color) {
    std::vector<float> rows;
    for (const engine::DebugLine& line : engine::DebugLines::lines())
      if (line.color == color && line.from.x == 0) rows.push_back(line.from.y);
    return rows;
  }
  WorldRectangle* rectangle = nullptr;
};

// Two rays per unit of height, floor(2 h), from yMin to yMax inclusive; none below half a unit.
TEST_F(SetupRaycasts, RaysAreSpreadOverTheRectanglesHeight) {
  struct Case {
    float height;
    std::vector<float> rows;
  };
  const std::vector<Case> cases = {{0.4f, {}},
                                   {0.5f, {2}},
                                   {0.99f, {2}},
                                   {1, {2, 3}},
                                   {3, {2, 2.6f, 3.2f, 3.8f, 4.4f, 5}},
                                   {-2, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("height " + std::to_string(c.height));
    rectangle->rect = {-5, 2, 10, c.height};
    engine::DebugLines::Clear();
    RunSetup();
    const std::vector<float> rows = RayRows(kRed);
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_NEAR(rows[i], c.rows[i], 1e-5f) << i;
    for (const engine::DebugLine& line : engine::DebugLines::lines()) {
      if (line.color == kRed) {
        EXPECT_FLOAT_EQ(line.to.x, Setup_SetKinematicWithRaycasts::kRayLength) << "a miss is drawn whole";
      }
    }
  }
}

// Rays start at x = 0 whatever the rectangle's left edge, and only the first body along a ray is
// frozen: a kid left of the axis and a kid behind another stay free.
TEST_F(SetupRaycasts, TheFirstKidRightOfTheAxisOnEachRayIsHeldKinematic) {
  struct Kid {
    glm::vec2 at;
    bool frozen;
  };
  const std::vector<Kid> kids = {{{3, 0}, true},      {{6, 0}, false},  {{-3, 1.2f}, false},
                                 {{4, 2.4f}, true},   {{2, 5}, false},  {{12, 1.2f}, true}};
  std::vector<glm::vec2> points;
  for (const Kid& k : kids) points.push_back(k.at);
  CharacterGroup& group = MakeGroup(points);
  rectangle->rect = {-10, 0, 20, 3};  // rays at y 0, 0.6, 1.2, 1.8, 2.4, 3
  engine::DebugLines::Clear();
  RunSetup();
  for (std::size_t i = 0; i < kids.size(); ++i)
    EXPECT_EQ(Member(group, i).bodyState().isControlledKinematic, kids[i].frozen) << "kid " << i;

  bool sawFirstHit = false;
  for (const engine::DebugLine& line : engine::DebugLines::lines())
    if (line.color == kGreen && line.from == glm::vec3(0, 0, 0)) {
      sawFirstHit = true;
      EXPECT_NEAR(line.to.x, 3 - 0.8f, 1e-3f) << "the hit ray ends where it meets the kid's circle";
    }
  EXPECT_TRUE(sawFirstHit);
  EXPECT_TRUE(RayRows(kRed).empty()) << "every ray met a kid";
}

// A rectangle far too tall is covered by the capped number of rays, with an error.
TEST_F(SetupRaycasts, AHugeRectangleIsCappedWithAnError) {
  rectangle->rect = {0, -1e5f, 1, 2e5f};
  engine::DebugLines::Clear();
  engine::LogCapture log;
  RunSetup();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Setup_SetKinematicWithRaycasts on 'Node'"));
  const std::vector<float> rows = RayRows(kRed);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(Setup_SetKinematicWithRaycasts::kMaxRays));
  EXPECT_FLOAT_EQ(rows.front(), -1e5f);
  EXPECT_FLOAT_EQ(rows.back(), 1e5f);
}

}  // namespace
}  // namespace kestrune

/*
 * Checks how bodies on a line read the fluid at their position. The fixture builds one line
 * carrying lengths, cells and a body group; each test adds bodies to that group, runs the system
 * once per check and compares the cell written to each body's component.
 */
#include "lines/fluid/fluid_1d_cell_at_position.h"

#include <gtest/gtest.h>

#include <string>

#include "lines/base/line_lists.h"
#include "lines/fluid/fluid_1d.h"
#include "physics/bodies/physics_body_1d.h"
#include "physics/bodies/physics_body_1d_group.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

// A line of 4 points 10 apart, cells (pressure 100 k, velocity k) for k = 0, 1, 2.
class FluidCellAtPosition : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    line = &Make("Line");
    auto& lengths = line->AddComponent<LineLength>();
    lengths.lengthsAlongLine = {0, 10, 20, 30};
    lengths.length = 30;
    fluid = &line->AddComponent<Fluid1D>();
    fluid->cell = {{0, 0}, {100, 1}, {200, 2}};
    group = &line->AddComponent<PhysicsBody1DGroup>();
  }
  Fluid1DCellAtPosition& Body(float position, const std::string& name = "Body") {
    engine::GameObject& object = Make(name);
    auto& body = object.AddComponent<PhysicsBody1D>();
    body.position = position;
    // The entry's index follows the order of calls, which lets a test match objects[i] to its i-th
    // case.
    group->objects.emplace_back(&body);
    return object.AddComponent<Fluid1DCellAtPosition>();
  }
  engine::GameObject* line = nullptr;
  Fluid1D* fluid = nullptr;
  PhysicsBody1DGroup* group = nullptr;
};

TEST_F(FluidCellAtPosition, CellKSitsAtPointKAndTheLastPointReusesTheLastCell) {
  struct Case {
    float position;
    glm::vec2 cell;
  };
  // 15 is halfway between the points at 10 and 20, so cells 1 and 2 blend to (150, 1.5); from 20
  // to 30 both ends read cell 2, so 25 gives (200, 2). Positions off the line take the nearest
  // end.
  const Case cases[] = {
      {15, {150, 1.5f}}, {0, {0, 0}}, {30, {200, 2}}, {25, {200, 2}}, {-5, {0, 0}}, {40, {200, 2}},
  };
  for (const Case& c : cases) Body(c.position);
  GetFluidCellAtPosSystem().OnUpdate();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].position);
    const auto* body = group->objects[i].get();
    EXPECT_EQ(body->GetComponent<Fluid1DCellAtPosition>()->cell, cases[i].cell);
  }
}

TEST_F(FluidCellAtPosition, ALineWithoutCellsLeavesTheValuesAndABodyWithoutACellIsReported) {
  Fluid1DCellAtPosition& kept = Body(15);
  // No blend of the fixture's cells gives (7, 7), since their pressure is 100 times their
  // velocity, so any write would show.
  kept.cell = {7, 7};
  fluid->cell.clear();
  GetFluidCellAtPosSystem().OnUpdate();
  EXPECT_EQ(kept.cell, glm::vec2(7, 7));

  fluid->cell = {{0, 0}, {100, 1}, {200, 2}};
  engine::GameObject& bare = Make("Bare");
  group->objects.emplace_back(&bare.AddComponent<PhysicsBody1D>());
  Fluid1DCellAtPosition& after = Body(5, "After");
  try {
    GetFluidCellAtPosSystem().OnUpdate();
    // Unlike FAIL, this does not return, so the value checks below still run.
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("'Bare' needs a Fluid1DCellAtPosition"), std::string::npos) << e.what();
  }
  // The error must not cost the other bodies their update, including the one listed after 'Bare':
  // 5 is halfway between cells 0 and 1, giving (50, 0.5).
  EXPECT_EQ(kept.cell, glm::vec2(150, 1.5f));
  EXPECT_EQ(after.cell, glm::vec2(50, 0.5f));
}

}  // namespace
}  // namespace kestrune

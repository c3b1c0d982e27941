#include "geometry/components/geometry_systems.h"

#include <gtest/gtest.h>

#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/shapes/padding_component.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "tests/support/systems_fixture.h"

namespace kestrune {
namespace {

class GeometryInFrame : public testing::SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    StartSystems([](SystemRegistry& registry) { RegisterGeometrySystems(registry); });
    pool_->GetOrCreateSystem("ReactiveSystems");
  }
};

// Through the frame order: the rectangle group refreshes the container before the bounds
// block reads it, and an enabled state starts without an edge.
TEST_F(GeometryInFrame, ContainerFromLocalRectangleDrivesTheBoundsEdges) {
  engine::GameObject& area = Make("Area");
  area.SetActive(false);
  auto& rect = area.AddComponent<WorldRectangle>();
  auto& local = area.AddComponent<LocalRectangle>();
  local.rect = Rectangle(0, 0, 10, 10);
  area.SetActive(true);
  EXPECT_EQ(rect.rect, Rectangle(0, 0, 10, 10));  // set on enable

  engine::GameObject& walker = engine::GameObject::Create("Walker", area);
  walker.transform().SetPosition({20, 5, 0});
  auto& state = walker.AddComponent<BoundsState>();
  walker.AddComponent<BoundsStateGetContainerFromParent>();
  RunFrames(1);
  EXPECT_EQ(state.containerBounds.get(), &rect);
  EXPECT_TRUE(state.state.isOut);
  EXPECT_FALSE(state.state.hasLeft());

  walker.transform().SetPosition({5, 5, 0});
  RunFrames(1);
  EXPECT_TRUE(state.state.hasEntered());
  RunFrames(1);
  EXPECT_FALSE(state.state.hasEntered());

  walker.transform().SetPosition({20, 5, 0});
  RunFrames(1);
  EXPECT_TRUE(state.state.hasLeft());
  local.rect = Rectangle(0, 0, 30, 10);  // the group at 250 refreshes it before the update at 258
  RunFrames(1);
  EXPECT_TRUE(state.state.hasEntered());

  walker.SetActive(false);
  EXPECT_FALSE(state.state.isOut || state.state.lastIsOut);
}

}  // namespace
}  // namespace kestrune

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/load_context.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file.h"
#include "geometry/components/bounds_state.h"
#include "geometry/components/direction_2d.h"
#include "geometry/components/geometry_systems.h"
#include "geometry/components/padding_component.h"
#include "geometry/components/world_rectangle.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class GeometrySceneFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterGeometryComponents();
  }
  void Write(const std::string& json) { SceneFileFixture::Write(json, "scenes/geo.json"); }
};

TEST_F(GeometrySceneFile, LoadsRectanglesEnumsByNameAndReferences) {
  Write(R"({"objects": [
    {"id": 1, "name": "Area", "components": [
      {"type": "WorldRectangle", "rect": {"x": 1, "y": 2, "width": 3, "height": 4}},
      {"type": "PaddingComponent", "padding": {"top": 1, "bottom": 0, "left": 0, "right": 2}},
      {"type": "FloatToRectangleOffset", "mode": "Y"}]},
    {"id": 2, "name": "Walker", "components": [
      {"type": "BoundsState", "containerBounds": {"ref": 1}},
      {"type": "Direction2DFromTransform", "sourceAxis": "Y"}]}]})");
  engine::Scene& scene = engine::SceneFile::Load("scenes/geo.json");
  engine::GameObject* area = &scene.GetRoot(0);
  engine::GameObject* walker = &scene.GetRoot(1);
  EXPECT_EQ(area->GetComponent<WorldRectangle>()->rect, Rectangle(1, 2, 3, 4));
  EXPECT_EQ(area->GetComponent<PaddingComponent>()->padding.right, 2);
  EXPECT_EQ(area->GetComponent<FloatToRectangleOffset>()->mode, FloatToRectangleOffset::Mode::Y);
  EXPECT_EQ(walker->GetComponent<BoundsState>()->containerBounds.get(), area->GetComponent<WorldRectangle>());
  EXPECT_EQ(walker->GetComponent<Direction2DFromTransform>()->sourceAxis,
            Direction2DFromTransform::SourceAxis::Y);
}

TEST_F(GeometrySceneFile, RefusesBadValuesNamingTheField) {
  const testing::Refusal<> cases[] = {
      {R"({"type": "FloatToRectangleOffset", "mode": "Z"})", "mode"},
      {R"({"type": "WorldRectangleFromScreenManualScale", "manualScaleFactor": 0})", "manualScaleFactor"},
      {R"({"type": "SlotTracker1D", "width": 1e30})", "width"},
      {R"({"type": "RandomizedRadius", "minRadius": -1})", "minRadius"},
      {R"({"type": "SubdivideRangePositionGenerator", "itemLength": 0})", "itemLength"},
      {R"({"type": "SubdivideRangePositionGenerator", "itemLength": -2})", "itemLength"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}");
    engine::SceneFile::Load("scenes/geo.json");
  });
}

}  // namespace
}  // namespace kestrune

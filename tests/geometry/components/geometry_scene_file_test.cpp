/*
 * Loads geometry components from scene files that each test writes as JSON, and checks the fields
 * that come out, the refusals of bad values and the errors raised later, when positions are
 * generated. Every file goes to the same path, scenes/geo.json, so Write must come before the Load
 * that is to read it. Roots are fetched by their place in the objects array, starting at 0, while
 * references inside a file use the id.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/platform/log.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/geometry_systems.h"
#include "geometry/components/shapes/padding_component.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/positions/position_filters.h"
#include "geometry/components/positions/position_generators.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class GeometrySceneFile : public testing::SceneFileFixture {
 protected:
  // The files name components by type, so the geometry types are registered after the base set-up
  // and before any test loads a file.
  void SetUp() override {
    SceneFileFixture::SetUp();
    RegisterGeometryComponents();
  }
  // Hides the base's Write to fix the path; the call must stay qualified, as the plain name would
  // find this one-argument version.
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
  // The file refers to object 1, but the field ends up pointing at the WorldRectangle on that
  // object, the very same component and not an equal one.
  EXPECT_EQ(walker->GetComponent<BoundsState>()->containerBounds.get(), area->GetComponent<WorldRectangle>());
  EXPECT_EQ(walker->GetComponent<Direction2DFromTransform>()->sourceAxis,
            Direction2DFromTransform::SourceAxis::Y);
}

TEST_F(GeometrySceneFile, RefusesBadValuesNamingTheField) {
  // Each case pairs a component with the field its refusal must name. A finite number can be
  // refused as well, as the width of 1e30 shows.
  const testing::Refusal<> cases[] = {
      {R"({"type": "FloatToRectangleOffset", "mode": "Z"})", "mode"},
      {R"({"type": "WorldRectangleFromScreenManualScale", "manualScaleFactor": 0})", "manualScaleFactor"},
      {R"({"type": "SlotTracker1D", "width": 1e30})", "width"},
      {R"({"type": "RandomizedRadius", "minRadius": -1})", "minRadius"},
      {R"({"type": "SubdivideRangePositionGenerator", "itemLength": 0})", "itemLength"},
      {R"({"type": "SubdivideRangePositionGenerator", "itemLength": -2})", "itemLength"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    // Wraps the case in a scene with a single object, so the component under test is the only
    // thing in the file that can be refused.
    Write(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}");
    engine::SceneFile::Load("scenes/geo.json");
  });
}

TEST_F(GeometrySceneFile, LoadsPositionGeneratorsAndFilters) {
  Write(R"({"objects": [
    {"id": 1, "name": "Area", "components": [{"type": "WorldRectangle", "rect": {"x": 0, "y": 0, "width": 8, "height": 4}}]},
    {"id": 2, "name": "Kids", "components": [
      {"type": "GridPositionsGenerator", "xCount": 3, "yCount": 2, "xSpacing": 0.5, "yRandomness": 0.2},
      {"type": "FillRandomPositionsGenerator", "Count": 50, "Distance": 2, "seed": 4},
      {"type": "RectangleReference", "rectangleObject": {"ref": 1}},
      {"type": "TransformPositionsGenerator"},
      {"type": "PositionFilter_Mode", "mode": "KeepOutside"},
      {"type": "PositionFilter_WorldCircle", "circle": {"center": [1, 2], "radius": 3}},
      {"type": "PositionFilter_VisualRect", "rectangleObject": {"ref": 1}}]}]})");
  engine::Scene& scene = engine::SceneFile::Load("scenes/geo.json");
  const engine::GameObject& kids = scene.GetRoot(1);
  const auto* grid = kids.GetComponent<GridPositionsGenerator>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->xCount, 3);
  EXPECT_FLOAT_EQ(grid->xSpacing, 0.5f);
  EXPECT_FLOAT_EQ(grid->yRandomness, 0.2f);
  // The file leaves characterDiameter out, so this is the default that loading must keep.
  EXPECT_FLOAT_EQ(grid->characterDiameter, 1.6f);
  EXPECT_EQ(kids.GetComponent<FillRandomPositionsGenerator>()->Count, 50);
  EXPECT_FLOAT_EQ(kids.GetComponent<FillRandomPositionsGenerator>()->Distance, 2);
  // This type is given no fields in the file, so its presence is all there is to check.
  EXPECT_NE(kids.GetComponent<TransformPositionsGenerator>(), nullptr);
  EXPECT_EQ(kids.GetComponent<PositionFilter_Mode>()->mode, PositionFilter_Mode::Mode::KeepOutside);
  // A circle's centre is written as an array of two numbers, whereas a rectangle names its fields.
  EXPECT_EQ(kids.GetComponent<PositionFilter_WorldCircle>()->circle, (Circle{{1, 2}, 3}));
  // Here the reference stays with the object itself, unlike containerBounds, which resolves to a
  // component on it.
  EXPECT_EQ(kids.GetComponent<PositionFilter_VisualRect>()->rectangleObject.get(), &scene.GetRoot(0));
}

TEST_F(GeometrySceneFile, RefusesBadGeneratorValuesNamingTheField) {
  // Where a case sets several fields, the others hold valid values, so the named field is the one
  // at fault. A negative Count is refused, while one that is merely too large is capped, as the
  // next test shows.
  const testing::Refusal<> cases[] = {
      {R"({"type": "FillRandomPositionsGenerator", "Distance": 0})", "Distance"},
      {R"({"type": "FillRandomPositionsGenerator", "Distance": -1.6})", "Distance"},
      {R"({"type": "FillRandomPositionsGenerator", "Distance": "Infinity"})", "Distance"},
      {R"({"type": "FillRandomPositionsGenerator", "Count": -5})", "Count"},
      {R"({"type": "GridPositionsGenerator", "xCount": 0, "yCount": 2})", "xCount"},
      {R"({"type": "GridPositionsGenerator", "xCount": 2, "yCount": -3})", "yCount"},
      {R"({"type": "GridPositionsGenerator", "xCount": 2, "yCount": 2, "xRandomness": -1})", "xRandomness"},
      {R"({"type": "PositionFilter_Mode", "mode": "Sideways"})", "mode"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}");
    // The second callback looks at each refusal's message, which must name the file as well as the
    // field.
    engine::SceneFile::Load("scenes/geo.json");
  }, [](const auto&, const std::string& message) { EXPECT_NE(message.find("scenes/geo.json"), std::string::npos); });
}

TEST_F(GeometrySceneFile, GeneratorCountsAboveTheCapLoadCappedWithAnError) {
  Write(R"({"objects": [{"name": "Crowd", "components": [
    {"type": "FillRandomPositionsGenerator", "Count": 100000000},
    {"type": "GridPositionsGenerator", "xCount": 200000, "yCount": 1}]}]})");
  // The capture has to exist before the load, because the errors are logged while the file is
  // read.
  engine::LogCapture log;
  engine::Scene& scene = engine::SceneFile::Load("scenes/geo.json");
  EXPECT_EQ(scene.GetRoot(0).GetComponent<FillRandomPositionsGenerator>()->Count, kMaxGeneratedPoints);
  // With yCount at 1, xCount alone is the number of points. The test needs kMaxGeneratedPoints to
  // be below 200000, or nothing would be capped or logged.
  EXPECT_EQ(scene.GetRoot(0).GetComponent<GridPositionsGenerator>()->xCount, kMaxGeneratedPoints);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Count"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "xCount"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "scenes/geo.json"));
}

TEST_F(GeometrySceneFile, GeneratorErrorsAtSetUpNameTheFileObjectAndField) {
  Write(R"({"objects": [{"name": "Meadow", "components": [
    {"type": "WorldRectangle", "rect": {"x": 0, "y": 0, "width": 5000, "height": 5000}},
    {"type": "FillRandomPositionsGenerator", "Distance": 0.01}]}]})");
  // Loading succeeds, since a Distance of 0.01 is positive and passes the field's own check; it is
  // too small only in relation to the rectangle, which comes into play when positions are
  // generated.
  engine::Scene& scene = engine::SceneFile::Load("scenes/geo.json");
  std::vector<glm::vec2> positions;
  try {
    // The rectangle is on the same object as the generator. A spacing of 0.01 along a side of 5000
    // makes 500000 steps, far too many in two dimensions.
    Position2DGeneratorUtils::Generate(scene.GetRoot(0), &positions);
    ADD_FAILURE() << "a distance of 0.01 over 5000 x 5000 was accepted";
  } catch (const std::exception& e) {
    const std::string message = e.what();
    // The message must lead back to the type, the object, the file and the value, although the
    // file was read earlier.
    for (const char* part : {"FillRandomPositionsGenerator on 'Meadow' (scenes/geo.json)", "Distance 0.01"})
      EXPECT_NE(message.find(part), std::string::npos) << message;
  }
  // Declared outside the try block so that it can be checked here: a refused generation must leave
  // no partial result behind.
  EXPECT_TRUE(positions.empty());
}

}  // namespace
}  // namespace kestrune

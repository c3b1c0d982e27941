/*
 * Loads curve components from scene files written by the tests, and checks both the values that
 * arrive and the refusals of bad ones. LoadOne wraps a piece of component JSON in a scene with a
 * single object, loads it through the fixture and returns that object. The same helper serves the
 * good and the bad cases, so a refusal shows up as an AssetFileError thrown out of LoadOne.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "lines/base/lines_base_systems.h"
#include "lines/curves/bezier_curve_3d.h"
#include "lines/curves/bezier_curve_length.h"
#include "lines/curves/subdivide_bezier_curve.h"
#include "lines/lines_systems.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class CurvesSceneFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // Registered before any load, so that the type names in the JSON can be resolved; the
    // fixture's own set-up comes first.
    RegisterLinesBaseComponents();
    RegisterLinesComponents();
  }
  engine::GameObject& LoadOne(const std::string& components) {
    // The text goes between the array brackets as it is, so it may hold one component or several
    // separated by commas. The name Channel is what the refusal test looks for in its messages.
    Write(R"({"scene": "curves", "objects": [{"id": 1, "name": "Channel", "components": [)" + components + "]}]}");
    return Load().GetRoot(0);
  }
};

TEST_F(CurvesSceneFile, LoadsACurveWithItsHandlesAndTheLineSettings) {
  engine::GameObject& line = LoadOne(R"(
      {"type": "BezierCurve3D", "closed": true, "points": [
        {"position": [0, 0, 0], "outHandle": [2, 1, 0]},
        {"position": [4, 0, 0], "inHandle": [3, -1, 0], "outHandle": [5, 1, 0], "handleAlignment": "Broken"}]},
      {"type": "SubdivideBezierCurve", "subdivCountPerUnit": 8},
      {"type": "BezierCurveLength", "lengthResolution": 12},
      {"type": "LinePositions"}, {"type": "LineTangents"}, {"type": "LineLength"})");
  const auto& curve = *line.GetComponent<BezierCurve3D>();
  ASSERT_EQ(curve.points.size(), 2u);
  EXPECT_TRUE(curve.closed);
  // Set straight after loading, so the first frame subdivides the curve without anyone having to
  // flag it.
  EXPECT_TRUE(curve.hasChanged);
  EXPECT_EQ(curve.points[0].inHandle, glm::vec3(0, 0, 0));  // left out: on the point
  EXPECT_EQ(curve.points[0].outHandle, glm::vec3(2, 1, 0));
  EXPECT_EQ(curve.points[1].inHandle, glm::vec3(3, -1, 0));
  EXPECT_EQ(curve.points[1].handleAlignment, BezierCurve3DPoint::HandleAlignment::Broken);
  EXPECT_EQ(line.GetComponent<SubdivideBezierCurve>()->subdivCountPerUnit, 8);
  EXPECT_EQ(line.GetComponent<BezierCurveLength>()->lengthResolution, 12);
}

TEST_F(CurvesSceneFile, RefusesBadCurvesNamingTheField) {
  std::string manyPoints = R"({"type": "BezierCurve3D", "points": [)";
  // The loop includes kMaxPoints itself and so writes 4097 points, one over the limit. The
  // separator starts as a std::string because two string literals cannot be joined with +.
  for (std::size_t i = 0; i <= BezierCurve3D::kMaxPoints; ++i) manyPoints += std::string(i ? "," : "") + R"({"position": [0, 0, 0]})";
  manyPoints += "]}";
  // Each row pairs a component with text that its error must contain. Coordinates are refused for
  // being out of range as well as for not being numbers, and the count per unit must be a whole
  // number of at least 1, which rules out 0, -4 and 0.5.
  const testing::Refusal<> cases[] = {
      {R"({"type": "BezierCurve3D", "points": [{"position": [1e30, 0, 0]}]})", "points[0].position"},
      {R"({"type": "BezierCurve3D", "points": [{"position": [0, 0, 0]}, {"position": [0, "NaN", 0]}]})",
       "points[1].position"},
      {R"({"type": "BezierCurve3D", "points": [{"position": [0, 0, 0], "outHandle": [-2e6, 0, 0]}]})",
       "points[0].outHandle"},
      {R"({"type": "BezierCurve3D", "points": [{"position": [0, 0, 0], "handleAlignment": "Smooth"}]})",
       "handleAlignment"},
      {manyPoints, "more than the 4096 a curve may have", "4097 points"},
      {R"({"type": "SubdivideBezierCurve", "subdivCountPerUnit": 0})", "subdivCountPerUnit"},
      {R"({"type": "SubdivideBezierCurve", "subdivCountPerUnit": -4})", "subdivCountPerUnit"},
      {R"({"type": "SubdivideBezierCurve", "subdivCountPerUnit": 0.5})", "subdivCountPerUnit"},
      {R"({"type": "BezierCurveLength", "lengthResolution": 0})", "lengthResolution"},
      {R"({"type": "BezierCurveAutoZ", "endZ": 1e30})", "endZ"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    LoadOne(component);
  }, [](const auto&, const std::string& message) { EXPECT_NE(message.find("Channel"), std::string::npos) << message; });
}

}  // namespace
}  // namespace kestrune

/*
 * Checks that components for objects on lines can be read from a scene file and that bad values
 * are refused with an error. The fixture registers the component types and writes two curve files
 * into a temporary folder; the test then loads one good scene and a series of scenes with a single
 * bad component. Registration has to come before the first load, since the scene names its
 * components by type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "lines/base/lines_base_systems.h"
#include "lines/lines_systems.h"
#include "lines/objects/line_bulge.h"
#include "lines/objects/line_opener.h"
#include "lines/objects/lines_objects_systems.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class ObjectsOnLinesFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // A static initialised by a lambda runs once per process, so the component types are
    // registered a single time however many tests use this fixture.
    static const bool registered = [] {
      RegisterLinesBaseComponents();
      RegisterLinesComponents();
      RegisterLinesObjectsComponents();
      return true;
    }();
    (void)registered;
    // The folder must exist first: an output stream does not create directories, and without a
    // check it would fail silently.
    std::filesystem::create_directories(folder.path() / "curves");
    std::ofstream(folder.path() / "curves/bump.json")
        << R"({"pressureCurve": {"keys": [{"time": -1, "value": 0}, {"time": 0, "value": 1}, {"time": 1, "value": 0}]}})";
    std::ofstream(folder.path() / "curves/empty.json") << R"({"pressureCurve": {"keys": []}})";
  }
};

TEST_F(ObjectsOnLinesFile, ReadsTheRidersAndRefusesBadValues) {
  // The two ranges follow different rules. The opener's distance range may run backward, 2.5 to
  // 1.2, and is refused below only when both ends are equal, whereas a transition range of 5 to 4
  // is refused.
  Write(R"({"objects": [
    {"id": 1, "name": "Canal", "components": [{"type": "ChannelOpenState", "isOutputOpen": false}]},
    {"id": 2, "name": "Mole", "components": [
      {"type": "ObjectOnLine", "lineObject": {"ref": 1}},
      {"type": "LineOpener", "targetLineObject": {"ref": 1}, "minDist": 3},
      {"type": "LineOpenerInput", "normalDistanceFromLineRange": {"min": 2.5, "max": 1.2}},
      {"type": "LineBulgeObject", "pressureCurveAsset": {"asset": "curves/bump.json"}, "mode": "Add"},
      {"type": "LineGraphGroupTransfer", "transitionRange": {"min": 1.5, "max": 2}}]}]})");
  engine::Scene& scene = Load();
  engine::GameObject* mole = nullptr;
  for (engine::GameObject* root : scene.roots())
    if (root->name() == "Mole") mole = root;
  // An assertion that ends the test here keeps the lines below from reading through a null
  // pointer.
  ASSERT_NE(mole, nullptr);
  EXPECT_FLOAT_EQ(mole->GetComponent<LineOpener>()->minDist, 3);
  const auto* bulge = mole->GetComponent<LineBulgeObject>();
  ASSERT_TRUE(bulge->pressureCurveAsset);
  EXPECT_EQ(bulge->mode, LineBulgeObject::Mode::Add);
  EXPECT_NEAR(bulge->pressureCurveAsset->Read(0), 1, 0.01f);  // between two of the 32 samples

  // Each case pairs a component with the field or file at fault. The value 1e39 is a valid JSON
  // number but exceeds the largest float, about 3.4e38.
  const testing::Refusal<> cases[] = {
      {R"({"type": "LineOpener", "minDist": 0})", "minDist"},
      {R"({"type": "LineOpenerInput", "normalDistanceFromLineRange": {"min": 3, "max": 3}})",
       "normalDistanceFromLineRange"},
      {R"({"type": "LineGraphGroupTransfer", "transitionRange": {"min": 5, "max": 4}})", "transitionRange"},
      {R"({"type": "LineBulgeObject", "pressureCurveAsset": {"asset": "curves/empty.json"}})", "curves/empty.json"},
      {R"({"type": "LineBulgeObject", "mode": "Big"})", "mode"},
      {R"({"type": "LineBulgeObject", "pressureWidth": "NaN"})", "pressureWidth"},
      {R"({"type": "LinePressure", "fullPressureDistance": -1})", "fullPressureDistance"},
      {R"({"type": "LeavingLineObjectsWrap", "startOffset": 1e39})", "startOffset"},
  };
  // Each case overwrites the scene with one object holding just that component, so a refusal can
  // come from nothing else.
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    Write(std::string(R"({"objects": [{"id": 1, "name": "A", "components": [)") + component + "]}]}");
    Load();
  });
}

}  // namespace
}  // namespace kestrune

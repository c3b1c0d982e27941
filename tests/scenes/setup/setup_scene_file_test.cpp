/*
 * Writes small JSON scenes, loads them and checks what the setup components take from them:
 * defaults and resolved references when the values are good, an error naming file and field when
 * they are bad. Write must come before Load, which reads the file back from the fixture's
 * temporary folder. The component types are registered ahead of both, because the JSON names each
 * component by its type string.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scenes/load_context.h"
#include "engine/core/objects/game_object.h"
#include "scenes/setup/setup_move_along_stream.h"
#include "scenes/setup/setup_range_on_line.h"
#include "scenes/setup/setup_set_kinematic_with_raycasts.h"
#include "scenes/setup/setup_set_rect_kinematic.h"
#include "scenes/setup/setup_surface_tension.h"
#include "scenes/setup/setup_systems.h"
#include "tests/support/game_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class SetupSceneFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // SetUp runs for every test while the registry refuses a name twice, so the registration goes
    // through the once-per-process guard.
    testing::RegisterTypesOnce({&RegisterSetupSystems, &RegisterSetupComponents});
  }
};

TEST_F(SetupSceneFile, LoadsTheNodesWithTheirDefaultsAndReferences) {
  // The last three components have no fields and no checks below; they only show that their type
  // names are known and load.
  Write(R"({"objects": [
    {"id": 1, "name": "Line"},
    {"id": 2, "name": "Nodes", "components": [
      {"type": "Setup_RangeOnLine", "lineObject": {"ref": 1}, "normalizedRange": {"min": 0.25, "max": 1}},
      {"type": "Setup_MoveAlongStream", "groupObject": {"ref": 1}},
      {"type": "Setup_SurfaceTension", "rectangleObject": {"ref": 1}, "forceObject": {"ref": 1}},
      {"type": "Setup_SetRectKinematic", "rectangleObject": {"ref": 1}, "width": 3},
      {"type": "Setup_SetKinematicWithRaycasts", "rectangleObject": {"ref": 1}},
      {"type": "Setup_GeneratePositions"}, {"type": "Setup_TwoDirScene"}, {"type": "Setup_TwoDirAllPointingScene"}]}]})");
  engine::Scene& scene = Load();
  // Roots keep the order of the file, so root 0 is the object with id 1, which every ref above
  // points to.
  engine::GameObject& line = scene.GetRoot(0);
  engine::GameObject& nodes = scene.GetRoot(1);
  const auto& range = *nodes.GetComponent<Setup_RangeOnLine>();
  EXPECT_EQ(range.lineObject.get(), &line);
  EXPECT_EQ(range.normalizedRange, (FloatRange{0.25f, 1}));
  // The JSON leaves this field out, so -1 is the component's own default, as is the 0.5 below.
  EXPECT_EQ(nodes.GetComponent<Setup_MoveAlongStream>()->normalizedOffset, -1) << "one stream length upstream";
  EXPECT_EQ(nodes.GetComponent<Setup_SurfaceTension>()->relativeWidth, 0.5f);
  EXPECT_EQ(nodes.GetComponent<Setup_SetRectKinematic>()->width, 3);
  // A reference missing from the JSON stays null even though its neighbour rectangleObject was
  // given.
  EXPECT_EQ(nodes.GetComponent<Setup_SetRectKinematic>()->groupObject.get(), nullptr);
  EXPECT_EQ(nodes.GetComponent<Setup_SetKinematicWithRaycasts>()->rectangleObject.get(), &line);
}

TEST_F(SetupSceneFile, RefusesBadValuesNamingTheFileAndField) {
  // A number can be refused for its size as well as a value for its kind: 1e30, 1e9 and -1 are
  // numbers, "half" and 3 are the wrong kind. Ref 99 matches nothing, since the scene built below
  // holds one object without an id.
  const testing::Refusal<> cases[] = {
      {R"({"type": "Setup_MoveAlongStream", "normalizedOffset": 1e30})", "normalizedOffset"},
      {R"({"type": "Setup_MoveAlongStream", "groupObject": {"ref": 99}})", "groupObject"},
      {R"({"type": "Setup_RangeOnLine", "normalizedRange": {"min": 0, "max": 1e9}})", "normalizedRange"},
      {R"({"type": "Setup_SurfaceTension", "relativeWidth": "half"})", "relativeWidth"},
      {R"({"type": "Setup_SetRectKinematic", "width": -1})", "width"},
      {R"({"type": "Setup_SetKinematicWithRaycasts", "rectangleObject": 3})", "rectangleObject"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(
      cases,
      [&](const std::string& component) {
        // Write replaces the file, so each row is loaded alone, as the single component of object
        // A.
        Write(std::string(R"({"objects": [{"name": "A", "components": [)") + component + "]}]}");
        Load();
      },
      [](const auto& row, const std::string& message) {
        // The message is empty when the row was accepted or threw another type, and that has
        // already failed the row.
        if (!message.empty()) {
          EXPECT_NE(message.find("scenes/test.json"), std::string::npos) << row.message << ": " << message;
        }
      });
}

}  // namespace
}  // namespace kestrune

/*
 * Checks the components that place, turn and colour cameras. The first fixture runs a real game:
 * the tests change a source component, run a frame and read the result from the cameras of a rig,
 * so a value must pass through its whole chain of systems within that frame. The second fixture
 * starts no game; it writes small scene files and expects loading to refuse field values that are
 * out of range or not finite, and references to objects that do not exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scenes/load_context.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/platform/log.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/positions/position_2d.h"
#include "presentation/camera/presentation_systems.h"
#include "presentation/camera/target_camera_use_first.h"
#include "presentation/camera_placement/apply_position_to_camera.h"
#include "presentation/camera_placement/camera_group_location.h"
#include "presentation/camera_placement/camera_placement_systems.h"
#include "presentation/camera_placement/camera_rotation.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"
#include "tests/presentation/camera/camera_rig.h"
#include "tests/support/game_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/scene_file_fixture.h"

namespace kestrune {
namespace {

class CameraPlacementInGame : public testing::GameFixture {
 protected:
  CameraPlacementInGame()
      : GameFixture({testing::kFrameworkTypes,
                     {&RegisterPresentationSystems, &RegisterPresentationComponents},
                     {&RegisterCameraPlacementSystems, &RegisterCameraPlacementComponents}}) {}

  void SetUp() override {
    GameFixture::SetUp();
    // The game is already running when a test body starts, so rigs and components made there join
    // a live game.
    StartGame();
    RunFrames(1);
  }
};

TEST_F(CameraPlacementInGame, ApplyPositionMovesTheCameraToThePositionOrTheObject) {
  testing::CameraRig rig = testing::CameraRig::Build(*scene);
  rig.first().AddComponent<Rotation2D>();
  rig.Enable();

  engine::GameObject& source = Make("CameraSpot");
  source.transform().SetPosition({1, 2, 3});
  source.AddComponent<CameraReferenceObject>();
  source.AddComponent<TargetCameraUseFirst>();
  source.AddComponent<ApplyPositionToCamera>();
  RunFrames(1);
  // Without a Position2D the object's transform is used, z included.
  EXPECT_EQ(rig.first().transform().position(), glm::vec3(1, 2, 3));

  source.AddComponent<Position2D>().position = {5, 6};
  RunFrames(1);
  // Once present, Position2D wins over the transform, and having no depth it sets z to 0.
  EXPECT_EQ(rig.first().transform().position(), glm::vec3(5, 6, 0));
}

// The first camera turns by offset - scene angle; without a scene named yet the last angle stays,
// and a scene without an angle state counts as angle 0 with a warning.
TEST_F(CameraPlacementInGame, RotationFollowsTheSceneAngle) {
  testing::CameraRig rig = testing::CameraRig::Build(*scene, 2);
  auto& rotation2D = rig.first().AddComponent<Rotation2D>();
  rig.Enable();

  engine::GameObject& level = Make("Level");
  auto& angle = level.AddComponent<SceneState_Angle>();
  angle.angle = 30;
  engine::GameObject& plain = Make("PlainLevel");

  engine::GameObject& turner = Make("Turner");
  auto& reference = turner.AddComponent<GameSceneReference>();
  turner.AddComponent<CameraRotationFromSceneAngle>().offset = 90;
  auto& set = turner.AddComponent<SetCameraRotation>();
  // A marker value: it survives the first frame because no scene is named yet, so the offset of 90
  // must not reach it either.
  set.angle = 12;

  RunFrames(1);
  EXPECT_FLOAT_EQ(set.angle, 12);
  EXPECT_FLOAT_EQ(rotation2D.rotation, 12);

  reference.sceneObject = &level;
  RunFrames(1);
  // Offset 90 minus scene angle 30 gives 60.
  EXPECT_FLOAT_EQ(set.angle, 60);
  EXPECT_FLOAT_EQ(rotation2D.rotation, 60);
  // The angle has to go from SetCameraRotation through Rotation2D to the transform in the same
  // frame.
  EXPECT_NEAR(rig.first().transform().rotationZ(), 60, 1e-3);
  // The second camera of the group stays unturned.
  EXPECT_NEAR(rig.cameraObjects[1]->transform().localRotationZ(), 0, 1e-3);

  reference.sceneObject = &plain;
  engine::LogCapture log;
  RunFrames(1);
  // 90 - 0 = 90, so a missing angle state does not keep the former 60.
  EXPECT_FLOAT_EQ(rotation2D.rotation, 90);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No angle state"));
}

// Every camera of the group gets the location's background at a change and only then: a colour
// painted in between stays while the location does.
TEST_F(CameraPlacementInGame, BackgroundFollowsTheLocationAtItsChanges) {
  const engine::Color black{0, 0, 0, 1}, white{1, 1, 1, 1}, painted{1, 0, 0, 1};
  auto& manager = Make("Managers").AddComponent<LocationManager>();
  manager.currentLocation = Location::Outside;
  testing::CameraRig rig = testing::CameraRig::Build(*scene, 2);
  rig.root->AddComponent<CameraGroupLocation>();
  rig.Enable();

  struct Step {
    Location location;
    engine::Color expected;
  };
  // Inside is black, Outside and Undefined are white. The last step changes the location but not
  // its colour, and must still repaint: the comparison is between locations, not colours.
  const std::vector<Step> steps = {{Location::Outside, white}, {Location::Outside, painted},
                                   {Location::Inside, black},  {Location::Inside, painted},
                                   {Location::Undefined, white}, {Location::Outside, white}};
  // Step 0 expects white although the location was Outside before the rig was enabled, so the
  // first look counts as a change.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    manager.currentLocation = steps[i].location;
    RunFrames(1);
    for (engine::Camera* camera : rig.cameras) {
      EXPECT_EQ(camera->backgroundColor, steps[i].expected);
      // Painted after the check, so the next step can tell a fresh write of the background from
      // one that did not happen.
      camera->backgroundColor = painted;
    }
  }
}

class CameraPlacementFile : public testing::SceneFileFixture {
 protected:
  void SetUp() override {
    SceneFileFixture::SetUp();
    // SetUp runs before every test of the fixture, but the component types are to be registered
    // once per process; the static initialiser runs a single time.
    static const bool registered = [] {
      RegisterPresentationComponents();
      RegisterCameraPlacementComponents();
      return true;
    }();
    (void)registered;
  }
};

TEST_F(CameraPlacementFile, BadFieldsAreRefusedByName) {
  // Each row pairs a component with the field its error must name. NaN and Infinity are written as
  // strings because JSON has no number for them.
  const testing::Refusal<> cases[] = {
      {R"({"type": "GameCameraWeightedTarget", "weight": -1})", "weight"},
      {R"({"type": "GameCameraWeightedTarget", "weight": "NaN"})", "weight"},
      {R"({"type": "GameCameraWeightedTarget", "targetObject": {"ref": 99}})", "targetObject"},
      {R"({"type": "CameraSlotMovement", "padding": -2})", "padding"},
      {R"({"type": "CameraSlotMovement", "yPos": "Infinity"})", "yPos"},
      {R"({"type": "SlowDownOnCameraSlotChange", "multiplier": 1e9})", "multiplier"},
      {R"({"type": "CameraRotationFromSceneAngle", "offset": "NaN"})", "offset"},
      {R"({"type": "SetCameraRotation", "angle": 1e30})", "angle"},
  };
  testing::ExpectRefusals<engine::AssetFileError>(cases, [&](const std::string& component) {
    // The scene holds a single object with id 1, which is why the reference to 99 finds nothing.
    Write(std::string(R"({"objects": [{"id": 1, "name": "A", "components": [)") + component + "]}]}");
    Load();
  });
}

}  // namespace
}  // namespace kestrune

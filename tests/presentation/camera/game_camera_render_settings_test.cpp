/*
 * Checks in a running game that the camera systems keep two camera settings in line: the target
 * display, which follows cameraId, and the opaque sort mode. The tests build a camera rig, enable
 * it, run frames and read the cameras back.
 */
#include "presentation/camera/game_camera_render_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "presentation/camera/presentation_systems.h"
#include "tests/presentation/camera/camera_rig.h"
#include "tests/support/game_fixture.h"

namespace kestrune {
namespace {

class CameraRenderSettingsInGame : public testing::GameFixture {
 protected:
  CameraRenderSettingsInGame()
      : GameFixture({testing::kFrameworkTypes, {&RegisterPresentationSystems, &RegisterPresentationComponents}}) {}
};

// The display is written only when it differs from cameraId: a write to another display than
// the window's warns, so the count of warnings over several frames counts the writes.
TEST_F(CameraRenderSettingsInGame, TargetDisplayFollowsTheCameraIdOnlyWhenTheyDiffer) {
  struct Case {
    int display;
    int cameraId;
    int writes;
  };
  // Moving from display 3 to 0 is a write too, but one to the window's own display, so that row
  // expects no warning.
  const std::vector<Case> cases = {{0, 0, 0}, {2, 2, 0}, {0, 3, 1}, {3, 0, 0}, {1, 2, 1}};
  StartGame();
  RunFrames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE("display " + std::to_string(c.display) + ", cameraId " + std::to_string(c.cameraId));
    testing::CameraRig rig = testing::CameraRig::Build(*scene);
    rig.first().GetComponent<GameCameraManager>()->cameraId = c.cameraId;
    {
      // Preparing the display may warn by itself; this capture keeps that out of the count below.
      engine::LogCapture quiet;
      rig.cameras[0]->SetTargetDisplay(c.display);
    }
    engine::LogCapture log;
    rig.Enable();
    // With three frames, a write repeated every frame would give three warnings instead of one.
    RunFrames(3);
    EXPECT_EQ(rig.cameras[0]->targetDisplay(), c.cameraId);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.writes);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    engine::DestroyImmediate(*rig.root);
  }
}

TEST_F(CameraRenderSettingsInGame, OpaqueSortingIsKeptOffEveryFrame) {
  StartGame();
  RunFrames(1);
  testing::CameraRig rig = testing::CameraRig::Build(*scene, 2);
  rig.Enable();
  RunFrames(1);
  for (engine::Camera* camera : rig.cameras) EXPECT_EQ(camera->opaqueSortMode, engine::OpaqueSortMode::NoDistanceSort);
  // Changed by hand after the first frame, so a system that set the mode just once would fail
  // here.
  rig.cameras[1]->opaqueSortMode = engine::OpaqueSortMode::FrontToBack;
  RunFrames(1);
  EXPECT_EQ(rig.cameras[1]->opaqueSortMode, engine::OpaqueSortMode::NoDistanceSort);
}

}  // namespace
}  // namespace kestrune

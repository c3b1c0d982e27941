/*
 * Runs the camera systems in a started game and follows one camera from enabling to culling.
 * Activating the group links cameras and viewports at once, the next frame derives orthographic
 * size and view rectangle from the zoom, and the camera callbacks then change the size for culling
 * only.
 */
#include "presentation/camera/camera_group.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "framework/platform/screen_manager.h"
#include "presentation/camera/camera_culling_fix_tag.h"
#include "presentation/camera/camera_zoom.h"
#include "presentation/camera/presentation_systems.h"
#include "tests/support/game_fixture.h"

namespace kestrune {
namespace {

class CameraGroupInGame : public testing::GameFixture {
 protected:
  CameraGroupInGame() : GameFixture({testing::kFrameworkTypes, {&RegisterPresentationSystems, &RegisterPresentationComponents}}) {}
};

// With the game running, enabling the cameras hooks them up through the reactive systems, the
// frame refreshes sizes and rectangles, and the culling fix is attached to the camera callbacks.
TEST_F(CameraGroupInGame, EnablingAndRunningFramesKeepsTheGroupCurrent) {
  engine::Device::info().screenWidth = 160;
  engine::Device::info().screenHeight = 90;
  StartGame();
  Make("Screen").AddComponent<ScreenManager>();
  RunFrames(1);

  engine::GameObject& groupObject = Make("Cameras");
  // Kept inactive while it is assembled, so that the enable notifications arrive when the
  // references between the components are already set.
  groupObject.SetActive(false);
  auto& groupViewport = groupObject.AddComponent<CameraViewport>();
  auto& group = groupObject.AddComponent<CameraGroup>();
  engine::GameObject& camObject = engine::GameObject::Create("Cam", groupObject);
  auto& camera = camObject.AddComponent<engine::Camera>();
  camObject.AddComponent<CameraCullingFixTag>();
  auto& manager = camObject.AddComponent<GameCameraManager>();
  manager.cam = &camera;
  camObject.AddComponent<CameraViewport>();
  camObject.AddComponent<CameraZoomWorldSettings>();
  camObject.AddComponent<CameraZoom>();
  camObject.AddComponent<CameraOrthoSizeFromZoom>();
  group.cameraManagers = {&manager};
  group.groupViewport = &groupViewport;
  groupObject.SetActive(true);

  // Read before another frame runs, so these links can only come from the activation itself.
  auto* own = camObject.GetComponent<CameraViewport>();
  ASSERT_EQ(own->cameras.size(), 1u);
  EXPECT_EQ(own->cameras[0].get(), &camera);
  EXPECT_EQ(group.firstCameraObject.get(), &camObject);
  // With a single camera the group uses that camera's own viewport and not groupViewport.
  EXPECT_EQ(group.viewport.get(), own);

  RunFrames(1);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 14.0625f);
  // Twice the size gives a height of 28.125, and the 160 x 90 screen makes the width 28.125 x 16 /
  // 9 = 50.
  EXPECT_NEAR(own->viewRect.rectangle.height, 2 * 14.0625f, 1e-3);
  EXPECT_NEAR(own->viewRect.rectangle.width, 2 * 14.0625f * 16 / 9, 1e-2);

  float culledWith = 0;
  const int probe =
      engine::Camera::AddPreCullCallback([&](engine::Camera& c) { culledWith = c.orthographicSize; });
  // During pre-cull the size is 2 larger, 14.0625 + 2 = 16.0625; pre-render must put it back, or
  // the picture would be drawn zoomed out.
  engine::Camera::SendPreCull(camera);
  engine::Camera::SendPreRender(camera);
  // The callback holds a reference to the local culledWith, so it must not outlive this test.
  engine::Camera::RemoveCallback(probe);
  EXPECT_FLOAT_EQ(culledWith, 16.0625f);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 14.0625f);
}

}  // namespace
}  // namespace kestrune

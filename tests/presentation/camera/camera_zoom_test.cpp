/*
 * Drives the camera zoom classes by hand: the tests call OnUpdate on a system, or a static
 * function, and read back the fields it wrote, with no game loop in between. The zoom passes from
 * a spring to a render zoom, then to a referenced camera's CameraZoom, and finally, together with
 * the screen's orientation zoom and aspect, into the orthographic size. Two further tests cover
 * the tilt of a pivot and the size change around culling. PhysicsTime::dt and the camera callbacks
 * are static, so the tests that set them also clear them.
 */
#include "presentation/camera/camera_zoom.h"

#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/platform/screen_manager.h"
#include "presentation/camera/camera_culling_fix_tag.h"
#include "presentation/camera/camera_zoom_spring.h"
#include "presentation/camera/event_system_camera_cull.h"
#include "presentation/camera/game_camera_manager.h"
#include "presentation/camera/game_camera_tilt.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class CameraZoomTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    screen = &Make("Screen").AddComponent<ScreenManager>();
  }
  ScreenManager* screen = nullptr;
};

TEST_F(CameraZoomTest, BaseZoomComesFromTheSmallerPhysicalSide) {
  auto config = std::make_shared<CameraZoomConfig>();
  // A setup holds a name, a size limit and a zoom; a limit of -1 takes whatever the earlier ones
  // left. The match allows a little over the limit: a smaller side of 2.7 still counts as "small"
  // (2.6932669), while 2.71 goes on to "medium".
  config->zoomSetups = {{"small", 2.6932669f, 1.5f}, {"medium", 5, 1.2f}, {"any", -1, 0.8f}};
  engine::GameObject& cam = Make("Cam");
  auto& zoom = cam.AddComponent<CameraZoom>();
  auto& fromScreen = cam.AddComponent<CameraBaseZoomFromScreenSize>();
  fromScreen.zoomConfig = {config, ""};
  const struct {
    float width, height, expected;
  } cases[] = {{4, 2.7f, 1.5f}, {2.71f, 6, 1.2f}, {5.0f, 9, 1.2f}, {16, 12, 0.8f}};
  CameraBaseZoomFromScreenSize::UpdateSys update;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    screen->physicalWidth = c.width;
    screen->physicalHeight = c.height;
    // A successful update clears the request, so it has to be raised again for each row.
    fromScreen.requiresUpdate = true;
    update.OnUpdate();
    EXPECT_FLOAT_EQ(zoom.baseZoom, c.expected);
    EXPECT_FALSE(fromScreen.requiresUpdate);
  }
  // No setup matches: the zoom stays and the request stays pending.
  config->zoomSetups.clear();
  fromScreen.requiresUpdate = true;
  update.OnUpdate();
  EXPECT_FLOAT_EQ(zoom.baseZoom, 0.8f);
  EXPECT_TRUE(fromScreen.requiresUpdate);
}

// A screen narrower than the design's 16:9 sees farther so the design's width stays in view;
// wider screens, portrait screens and a setting of 0 keep the height's view.
TEST(CameraZoomWorldSettings, WidthFitZoomKeepsTheDesignWidthInView) {
  struct Case {
    float minAspect, aspect, zoom;
  };
  // The zoom is aspect / minAspect, capped at 1: (4/3) / (16/9) = 0.75. Aspect 1 is still fitted,
  // 1 / (16/9) = 0.5625, but 0.5 is portrait and gives 1.
  const Case cases[] = {{16.f / 9, 4.f / 3, 0.75f}, {16.f / 9, 16.f / 9, 1}, {16.f / 9, 21.f / 9, 1},
                        {16.f / 9, 0.5f, 1},        {0, 4.f / 3, 1},         {16.f / 9, 1, 0.5625f}};
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row++);
    CameraZoomWorldSettings settings;
    settings.minVisibleAspect = c.minAspect;
    EXPECT_FLOAT_EQ(settings.WidthFitZoom(c.aspect), c.zoom);
  }
}

TEST_F(CameraZoomTest, OrthographicSizeFollowsDesignValuesAndZooms) {
  const CameraZoomWorldSettings settings;
  CameraZoom zoom;
  EXPECT_FLOAT_EQ(CameraOrthoSizeFromZoom::OrthographicSize(settings, zoom, 1), 14.0625f);
  // The size is divided by the zooms, so half the orientation zoom doubles the view: 14.0625 / 0.5
  // = 28.125.
  EXPECT_FLOAT_EQ(CameraOrthoSizeFromZoom::OrthographicSize(settings, zoom, 0.5f), 28.125f);
  zoom.zoom = 0;
  // A zoom of 0 or below acts as 0.01, which keeps the division finite and the size positive:
  // 14.0625 / 0.01 = 1406.25.
  EXPECT_FLOAT_EQ(CameraOrthoSizeFromZoom::OrthographicSize(settings, zoom, 1), 1406.25f);
  zoom.zoom = -3;
  EXPECT_FLOAT_EQ(CameraOrthoSizeFromZoom::OrthographicSize(settings, zoom, 1), 1406.25f);

  // Through the system, with the screen's orientation zoom.
  engine::GameObject& cam = Make("Cam");
  auto& camera = cam.AddComponent<engine::Camera>();
  cam.AddComponent<GameCameraManager>().cam = &camera;
  cam.AddComponent<CameraZoomWorldSettings>();
  cam.AddComponent<CameraZoom>().zoom = 2;
  cam.AddComponent<CameraOrthoSizeFromZoom>();
  screen->orientationBasedZoom = 0.5f;
  screen->aspect = 16.0f / 9.0f;
  CameraOrthoSizeFromZoom::Sys().OnUpdate();
  // The camera's zoom 2 and the screen's 0.5 cancel out, which leaves the design size.
  EXPECT_FLOAT_EQ(camera.orthographicSize, 14.0625f);
  // A 4:3 screen sees farther, keeping the 16:9 width in view.
  screen->aspect = 4.0f / 3.0f;
  CameraOrthoSizeFromZoom::Sys().OnUpdate();
  // The width fit of 0.75 divides the size as well: 14.0625 / 0.75 = 18.75.
  EXPECT_FLOAT_EQ(camera.orthographicSize, 18.75f);
}

TEST_F(CameraZoomTest, SpringFollowsWithoutOvershootOrJumpsOnReset) {
  engine::GameObject& o = Make("Zoom");
  auto& spring = o.AddComponent<CameraZoomSpring>();
  auto& render = o.AddComponent<CameraRenderZoom>();
  CameraZoomSpring::ResetIfNeededSys reset;
  CameraZoomSpring::SimulateSys simulate;
  reset.OnUpdate();
  EXPECT_FLOAT_EQ(spring.zoomSpring.pos, 1);
  spring.targetZoom = 2;
  PhysicsTime::dt = 0.02f;
  float last = 1;
  // 100 steps of 0.02 make two seconds. Never falling and never passing 2 on the way is what rules
  // out overshoot.
  for (int step = 0; step < 100; ++step) {
    simulate.OnUpdate();
    EXPECT_GE(spring.zoomSpring.pos, last);
    EXPECT_LE(spring.zoomSpring.pos, 2);
    last = spring.zoomSpring.pos;
  }
  // The step length is static and would otherwise carry over into later tests.
  PhysicsTime::dt = 0;
  EXPECT_NEAR(last, 2, 1e-3);
  EXPECT_GT(spring.zoomSpring.prevPos, 1.5f);  // it took several steps

  spring.targetZoom = 3;
  // A reset has to land on the new target at once; the render zoom may not show a value between 2
  // and 3.
  spring.requiresReset = true;
  reset.OnUpdate();
  CameraZoomSpring::InterpolateSys().OnUpdate();
  EXPECT_FLOAT_EQ(render.zoom, 3);

  // The render zoom reaches the referenced camera's zoom.
  engine::GameObject& cam = Make("Cam");
  auto& camZoom = cam.AddComponent<CameraZoom>();
  // The spring's object and the camera are separate objects; this reference is the link the render
  // zoom is passed along.
  o.AddComponent<CameraReferenceObject>().targetCamera = &cam;
  CameraRenderZoom::Sys().OnUpdate();
  EXPECT_FLOAT_EQ(camZoom.zoom, 3);
}

TEST_F(CameraZoomTest, TiltSetsTheWorldRotationWhateverTheParent) {
  engine::GameObject& parent = Make("Parent");
  // The parent's turn would swing the pivot's forward vector towards x if the tilt were written as
  // a local rotation.
  parent.transform().SetLocalRotationZ(70);
  engine::GameObject& pivot = engine::GameObject::Create("Pivot", parent);
  auto& tilt = parent.AddComponent<GameCameraTilt>();
  tilt.rotationTransform = &pivot;
  GameCameraTiltUtils::SetTilt(tilt, CameraTilt::Tilted);
  const glm::vec3 forward = pivot.transform().forward();
  EXPECT_NEAR(forward.x, 0, 1e-5);
  // 0.7071 is the sine and cosine of 45 degrees: the tilted forward lies halfway between +y and
  // +z.
  EXPECT_NEAR(forward.y, 0.70710677f, 1e-5);
  EXPECT_NEAR(forward.z, 0.70710677f, 1e-5);
  GameCameraTiltUtils::SetTilt(tilt, CameraTilt::Flat);
  const glm::quat q = pivot.transform().rotation();
  // q and -q are the same rotation, so no rotation may show as w = 1 or w = -1.
  EXPECT_NEAR(std::abs(q.w), 1, 1e-5);
  tilt.rotationTransform = nullptr;
  EXPECT_THROW(GameCameraTiltUtils::SetTilt(tilt, CameraTilt::Flat), engine::MissingReferenceError);
}

TEST_F(CameraZoomTest, CullingFixWidensOnlyTaggedCamerasWhileRegistered) {
  auto& tagged = Make("Tagged").AddComponent<engine::Camera>();
  tagged.orthographicSize = 10;
  tagged.gameObject().AddComponent<CameraCullingFixTag>();
  auto& plain = Make("Plain").AddComponent<engine::Camera>();
  plain.orthographicSize = 10;
  float culled = 0;
  // The callback holds a reference to the local variable culled, so it must be removed before this
  // test returns.
  const int probe =
      engine::Camera::AddPreCullCallback([&](engine::Camera& c) { culled = c.orthographicSize; });

  EventSystem_CameraCull system;
  system.Register();
  engine::Camera::SendPreCull(tagged);
  // The wider size lasts from the cull to the pre-render call, so rendering itself uses the
  // authored 10.
  EXPECT_EQ(tagged.orthographicSize, 12);
  engine::Camera::SendPreRender(tagged);
  EXPECT_EQ(tagged.orthographicSize, 10);
  engine::Camera::SendPreCull(plain);
  EXPECT_EQ(plain.orthographicSize, 10);

  system.Unregister();
  engine::Camera::SendPreCull(tagged);
  EXPECT_EQ(tagged.orthographicSize, 10);
  engine::Camera::RemoveCallback(probe);
  // The probe's last call came after Unregister, so it saw the plain size.
  EXPECT_EQ(culled, 10);
}

}  // namespace
}  // namespace kestrune

/*
 * Dirties the state of the camera, cursor, frame tick and physics managers, runs the reset systems
 * by hand and checks which fields return to neutral and which survive. The systems are temporaries
 * that receive no arguments, so they find their components through the live scene, and the tests
 * steer them only by what that scene contains. Further tests cover scenes lacking the managers and
 * the frame rate limit that is derived after a restore.
 */
#include "scenes/restore/scene_restore_resets.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/objects/game_object.h"
#include "framework/cursor/cursor_manager.h"
#include "framework/frame_tick/fps_manager.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/frame_tick/physics_manager.h"
#include "geometry/components/motion/direction_2d.h"
#include "presentation/camera/camera_zoom.h"
#include "presentation/camera/game_camera_manager.h"
#include "presentation/camera/game_camera_tilt.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class SceneRestoreResets : public testing::EngineFixture {};

// What a played scene leaves on the managers, and the neutral state each reset returns.
TEST_F(SceneRestoreResets, PutEveryManagerBackBeforeTheNextSceneRestores) {
  engine::GameObject& camera = Make("Camera");
  camera.transform().SetPosition({3, -4, -10});
  CameraZoom& zoom = camera.AddComponent<CameraZoom>();
  zoom.zoom = 2.5f;
  zoom.baseZoom = 1.2f;
  // This component is what makes the object the game camera for the transform reset; the next test
  // omits it and the position stays.
  camera.AddComponent<GameCameraManager>();
  Rotation2D& rotation = camera.AddComponent<Rotation2D>();
  Rotation2DUtils::ResetRotation(rotation, 30);
  engine::GameObject& tiltObject = Make("Tilt");
  GameCameraTilt& tilt = camera.AddComponent<GameCameraTilt>();
  // The tilt turns a separate object, so the checks on the camera's own rotation are not affected
  // by it.
  tilt.rotationTransform = &tiltObject;
  engine::GameObject& managers = Make("Managers");
  CursorManager& cursor = managers.AddComponent<CursorManager>();
  cursor.updateMode = CursorUpdateMode::Manual;
  FrameTickManager& tick = managers.AddComponent<FrameTickManager>();
  // Every field starts away from zero, so one that the reset skipped would show up below.
  tick.time = 3, tick.localTime = 3.1f, tick.tickCount = 72, tick.tickReferenceTime = 3.05f;
  tick.updateEveryFrame = true;
  tick.fps = 12;
  PhysicsManager& physics = managers.AddComponent<PhysicsManager>();
  physics.physicsUpdateUpdateFrequency = PhysicsUpdateFrequency::FrameTick;

  BeforeSceneRestore_ResetZoom().OnUpdate();
  BeforeSceneRestore_ResetCameraTransformSys().OnUpdate();
  BeforeSceneRestore_ResetCameraTiltSys().OnUpdate();
  BeforeSceneRestore_ResetCursorSys().OnUpdate();
  BeforeSceneRestore_ResetPhysicsSettings().OnUpdate();
  BeforeSceneRestore_ResetFrameTickManager().OnUpdate();
  BeforeSceneRestore_ResetPhysicsUpdateFrequency().OnUpdate();

  EXPECT_EQ(zoom.zoom, 1);
  EXPECT_EQ(zoom.baseZoom, 1.2f);  // the device's own zoom stays
  EXPECT_EQ(rotation.rotation, 0);
  // Checked besides the field, because the reset must also reach the transform that is drawn.
  EXPECT_NEAR(camera.transform().localRotationZ(), 0, 1e-4f);
  EXPECT_EQ(camera.transform().position(), glm::vec3(0, 0, -10));  // z kept
  const glm::quat tilted = engine::QuatFromEulerDegrees({-45, 0, 0});
  // For unit quaternions the dot product is the cosine of half the angle between them, so 1 means
  // the same orientation; a tolerance of 1e-5 allows about half a degree.
  EXPECT_NEAR(glm::dot(tiltObject.transform().rotation(), tilted), 1, 1e-5f);
  EXPECT_EQ(cursor.updateMode, CursorUpdateMode::Auto);
  EXPECT_EQ(tick.time, 0);
  EXPECT_EQ(tick.localTime, 0);
  EXPECT_EQ(tick.tickCount, 0);
  EXPECT_EQ(tick.tickReferenceTime, 0);
  EXPECT_FALSE(tick.updateEveryFrame);
  EXPECT_EQ(tick.fps, 12);  // authored, not reset
  EXPECT_EQ(physics.physicsUpdateUpdateFrequency, PhysicsUpdateFrequency::FixedUpdate);
}

TEST_F(SceneRestoreResets, WithoutTheirManagersTheResetsDoNothing) {
  engine::GameObject& camera = Make("Camera");
  camera.transform().SetPosition({3, -4, -10});  // no GameCameraManager: not the game camera
  BeforeSceneRestore_ResetCameraTransformSys().OnUpdate();
  // No object here has a CameraZoom or FrameTickManager, so these two calls pass simply by not
  // throwing.
  BeforeSceneRestore_ResetZoom().OnUpdate();
  BeforeSceneRestore_ResetFrameTickManager().OnUpdate();
  EXPECT_EQ(camera.transform().position(), glm::vec3(3, -4, -10));
}

// The frame rate is limited exactly when the scene's physics steps on frame ticks.
TEST_F(SceneRestoreResets, LimitFpsAfterTheRestoreFollowsTheFirstPhysicsManager) {
  struct Case {
    std::optional<PhysicsUpdateFrequency> physics;  // none: no physics manager
    bool limit;
  };
  for (const Case& c : {Case{std::nullopt, false}, Case{PhysicsUpdateFrequency::FixedUpdate, false},
                        Case{PhysicsUpdateFrequency::FrameTick, true}}) {
    SCOPED_TRACE(c.limit);
    engine::GameObject& managers = Make("Managers");
    FpsManager& fps = managers.AddComponent<FpsManager>();
    // Starts from the opposite of the expected value, so the system has to write the field in
    // every case, including those that expect false.
    fps.limitGameFps = !c.limit;
    if (c.physics) managers.AddComponent<PhysicsManager>().physicsUpdateUpdateFrequency = *c.physics;
    AfterSceneRestore_UpdateLimitFpsSys().OnUpdate();
    EXPECT_EQ(fps.limitGameFps, c.limit);
    // The rounds share one scene. Left active, the FixedUpdate manager of the second round would
    // still come before the FrameTick one of the third, and the limit would follow the wrong
    // manager.
    managers.SetActive(false);
  }
}

}  // namespace
}  // namespace kestrune

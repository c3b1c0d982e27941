/*
 * Checks that a billboard takes the world rotation of the camera its scene's CameraGroup points
 * to. The update goes from the group's firstCameraObject, through its GameCameraManager's cam when
 * it has one, into the static cameraRotation and on to the billboard's transform. Without a group
 * the transform stays as it was.
 */
#include "presentation/camera/billboard_rotation.h"

#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/transform.h"
#include "engine/render/camera.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/game_camera_manager.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class BillboardRotationTest : public testing::EngineFixture {};

TEST_F(BillboardRotationTest, TakesTheFirstCameraWorldRotationWhateverItsParent) {
  engine::GameObject& kid = Make("Kid");
  // The parent's turn would show up in the result if the camera's rotation were written as a local
  // one.
  kid.transform().SetLocalRotationZ(30);
  engine::GameObject& sprite = engine::GameObject::Create("Sprite", kid);
  sprite.AddComponent<BillboardRotation>();
  BillboardRotation::Sys sys;
  sys.OnUpdate();  // no camera group: nothing changes
  EXPECT_NEAR(sprite.transform().rotationZ(), 30, 1e-4f);

  engine::GameObject& camera = Make("Camera");
  camera.transform().SetLocalEulerAngles({-45, 0, 0});
  Make("Cameras").AddComponent<CameraGroup>().firstCameraObject = &camera;
  sys.OnUpdate();
  // Two perpendicular axes fix an orientation completely, so matching up and forward is enough.
  const glm::vec3 up = sprite.transform().up(), cameraUp = camera.transform().up();
  EXPECT_NEAR(glm::length(up - cameraUp), 0, 1e-5f);
  EXPECT_NEAR(glm::length(sprite.transform().forward() - camera.transform().forward()), 0, 1e-5f);
}

// The rotation is the camera's that the first camera object's GameCameraManager names (a tilted
// child here), kept in the shared static; the enable notification caches the turning object.
TEST_F(BillboardRotationTest, FollowsTheGameCameraOfTheFirstCameraObject) {
  // Registered before the component is added, because the notification sent on enabling fills
  // cachedTransform.
  BillboardRotation::ReactiveSys reactive;
  reactive.Register();
  engine::GameObject& sprite = Make("Sprite");
  auto& billboard = sprite.AddComponent<BillboardRotation>();
  EXPECT_EQ(billboard.cachedTransform.get(), &sprite);

  engine::GameObject& rig = Make("Rig");
  engine::GameObject& lens = engine::GameObject::Create("Lens", rig);
  lens.transform().SetLocalEulerAngles({-30, 0, 10});
  rig.AddComponent<GameCameraManager>().cam = &lens.AddComponent<engine::Camera>();
  Make("Cameras").AddComponent<CameraGroup>().firstCameraObject = &rig;
  BillboardRotation::Sys().OnUpdate();
  // The absolute value is needed because q and -q are the same rotation, with a dot product of -1.
  EXPECT_NEAR(std::abs(glm::dot(BillboardRotation::Sys::cameraRotation, lens.transform().rotation())), 1, 1e-6f);
  EXPECT_NEAR(std::abs(glm::dot(sprite.transform().rotation(), lens.transform().rotation())), 1, 1e-6f);
  reactive.Unregister();
}

}  // namespace
}  // namespace kestrune

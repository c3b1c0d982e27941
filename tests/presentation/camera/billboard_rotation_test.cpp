#include "presentation/camera/billboard_rotation.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "presentation/camera/camera_group.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class BillboardRotationTest : public testing::EngineFixture {};

TEST_F(BillboardRotationTest, TakesTheFirstCameraWorldRotationWhateverItsParent) {
  engine::GameObject& kid = Make("Kid");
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
  const glm::vec3 up = sprite.transform().up(), cameraUp = camera.transform().up();
  EXPECT_NEAR(glm::length(up - cameraUp), 0, 1e-5f);
  EXPECT_NEAR(glm::length(sprite.transform().forward() - camera.transform().forward()), 0, 1e-5f);
}

}  // namespace
}  // namespace kestrune

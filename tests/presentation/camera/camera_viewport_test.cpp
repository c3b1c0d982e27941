#include "presentation/camera/camera_viewport.h"

#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/game_camera_manager.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class CameraViewportTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Device::info().screenWidth = 200;
    engine::Device::info().screenHeight = 100;
  }

  // A camera object with its engine camera, manager and viewport.
  engine::GameObject& MakeCamera(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = parent ? engine::GameObject::Create(name, *parent) : Make(name);
    auto& camera = o.AddComponent<engine::Camera>();
    camera.orthographicSize = 5;
    o.AddComponent<GameCameraManager>().cam = &camera;
    o.AddComponent<CameraViewport>().cameras = {&camera};
    return o;
  }

  static void ExpectRect(const Rectangle& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
  }
};

TEST_F(CameraViewportTest, FlatCameraSeesItsOrthographicRectangle) {
  engine::GameObject& o = MakeCamera("Cam");
  o.transform().SetLocalPosition({3, 4, -10});
  auto& viewport = *o.GetComponent<CameraViewport>();
  CameraViewportUtils::UpdateViewRect(viewport);
  // Size 5 and aspect 2: 20 x 10 units around the camera, in the camera's own frame.
  EXPECT_EQ(viewport.viewRect.origin, glm::vec2(3, 4));
  ExpectRect(viewport.viewRect.rectangle, -10, -5, 20, 10);
}

TEST_F(CameraViewportTest, TurnedAndTiltedCameraSeesTheGroundPointsOfItsCorners) {
  // The camera hangs 10 units in front of the ground, tilted 45 degrees to look up the
  // screen, below a parent turned 90 degrees about z. Its view rays run (0, 0.7071, 0.7071) in
  // the parent's frame: a corner ray that starts h units off the centre along the camera's up
  // meets the ground 10 - 1.4142 h along y. With h = 5 and half-width 10 the corners land at
  // (-10, 2.929) and (10, 17.071) in the parent's frame, which is the viewport's frame too.
  engine::GameObject& parent = Make("Turn");
  parent.transform().SetLocalPosition({1, 2, 0});
  parent.transform().SetLocalRotationZ(90);
  engine::GameObject& o = MakeCamera("Cam", &parent);
  o.transform().SetLocalPosition({0, 0, -10});
  o.transform().SetLocalEulerAngles({-45, 0, 0});
  auto& viewport = *o.GetComponent<CameraViewport>();
  CameraViewportUtils::UpdateViewRect(viewport);
  EXPECT_NEAR(viewport.viewRect.origin.x, 1, 1e-4);
  EXPECT_NEAR(viewport.viewRect.origin.y, 2, 1e-4);
  EXPECT_NEAR(viewport.viewRect.rotation, 90, 1e-3);
  ExpectRect(viewport.viewRect.rectangle, -10, 2.9289f, 20, 14.1421f);
  // The same corners in the world: the parent's turn maps (x, y) to (-y, x).
  const glm::vec2 p0 = CameraViewportUtils::ViewportPointIntersectionWithPlane(
      *o.GetComponent<engine::Camera>(), {0, 0}, CameraViewportUtils::plane2D);
  EXPECT_NEAR(p0.x, 1 - 2.9289f, 1e-3);
  EXPECT_NEAR(p0.y, 2 - 10, 1e-3);
}

TEST_F(CameraViewportTest, ZeroScreenOrOrthographicSizeKeepsTheLastGoodRectangle) {
  engine::GameObject& o = MakeCamera("Cam");
  auto& viewport = *o.GetComponent<CameraViewport>();
  auto& camera = *o.GetComponent<engine::Camera>();
  CameraViewportUtils::UpdateViewRect(viewport);
  const RotatedRect good = viewport.viewRect;

  engine::Device::info().screenWidth = engine::Device::info().screenHeight = 0;  // minimised
  o.transform().SetLocalPosition({50, 0, 0});
  CameraViewportUtils::UpdateViewRect(viewport);
  EXPECT_EQ(viewport.viewRect, good);

  engine::Device::info().screenWidth = 200;
  engine::Device::info().screenHeight = 100;
  camera.orthographicSize = 0;
  CameraViewportUtils::UpdateViewRect(viewport);
  EXPECT_EQ(viewport.viewRect, good);

  camera.orthographicSize = 5;
  CameraViewportUtils::UpdateViewRect(viewport);
  EXPECT_EQ(viewport.viewRect.origin, glm::vec2(50, 0));
}

TEST_F(CameraViewportTest, ViewportWithoutCamerasIsEmptyAtItsObject) {
  engine::GameObject& o = Make("Empty");
  o.transform().SetLocalPosition({7, 8, 0});
  auto& viewport = o.AddComponent<CameraViewport>();
  viewport.viewRect.rectangle = Rectangle(1, 1, 1, 1);
  CameraViewportUtils::UpdateViewRect(viewport);
  EXPECT_EQ(viewport.viewRect.origin, glm::vec2(7, 8));
  ExpectRect(viewport.viewRect.rectangle, 0, 0, 0, 0);
}

TEST_F(CameraViewportTest, GroupOfTwoUsesTheGroupViewportEnclosingBoth) {
  engine::GameObject& a = MakeCamera("A");
  engine::GameObject& b = MakeCamera("B");
  b.transform().SetLocalPosition({30, 0, 0});
  engine::GameObject& g = Make("Group");
  auto& groupViewport = g.AddComponent<CameraViewport>();
  auto& group = g.AddComponent<CameraGroup>();
  group.groupViewport = &groupViewport;
  group.cameraManagers = {a.GetComponent<GameCameraManager>(), b.GetComponent<GameCameraManager>()};
  CameraGroupUtils::UpdateCameraGroup(group);
  EXPECT_EQ(group.firstCameraObject.get(), &a);
  EXPECT_EQ(group.viewport.get(), &groupViewport);
  ASSERT_EQ(groupViewport.cameras.size(), 2u);
  ExpectRect(groupViewport.viewRect.rectangle, -10, -5, 50, 10);

  group.cameraManagers.pop_back();
  CameraGroupUtils::UpdateCameraGroup(group);
  EXPECT_EQ(group.viewport.get(), a.GetComponent<CameraViewport>());

  group.cameraManagers.clear();
  EXPECT_THROW(CameraGroupUtils::UpdateCameraGroup(group), std::runtime_error);
}

}  // namespace
}  // namespace kestrune

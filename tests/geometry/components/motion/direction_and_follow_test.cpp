/*
 * Checks motion and placement components by building a few objects, calling the OnUpdate of the
 * systems under test directly and reading the result back from components and transforms. Systems
 * work on components that sit side by side on one object, so a test first adds the component that
 * holds a value and the ones that write or read it. Where one system consumes what another writes,
 * the test calls the writer first, as the frame helpers do. Expected numbers are small enough to
 * work out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/log.h"
#include "geometry/components/motion/direction_2d.h"
#include "geometry/components/motion/follow.h"
#include "geometry/components/positions/place_position.h"
#include "geometry/components/positions/position_1d.h"
#include "geometry/components/positions/position_2d.h"
#include "geometry/components/motion/slot_tracker.h"
#include "geometry/components/motion/velocity_2d.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "presentation/camera/camera_group.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"
#include "tests/geometry/components/geometry_fixture.h"

namespace kestrune {
namespace {

class Directions : public testing::GeometryFixture {};

// A turn of 90 degrees about z takes local Y (0, 1) to (-1, 0) and local X (1, 0) to (0, 1). The
// comparison has a tolerance because the sine and cosine of a converted angle are not exact in
// floating point.
TEST_F(Directions, AxisOfARotatedTransform) {
  engine::GameObject& object = Make("Arrow");
  object.transform().SetRotationZ(90);
  auto& direction = object.AddComponent<Direction2D>();
  auto& source = object.AddComponent<Direction2DFromTransform>();
  source.sourceAxis = Direction2DFromTransform::SourceAxis::Y;
  Direction2DFromTransformUpdateSystem().OnUpdate();
  EXPECT_NEAR(direction.direction.x, -1, 1e-6);
  EXPECT_NEAR(direction.direction.y, 0, 1e-6);
  source.sourceAxis = Direction2DFromTransform::SourceAxis::X;
  Direction2DFromTransformUpdateSystem().OnUpdate();
  EXPECT_NEAR(direction.direction.x, 0, 1e-6);
  EXPECT_NEAR(direction.direction.y, 1, 1e-6);
}

class Followers : public testing::GeometryFixture {};

// An inactive target stops following and leaves the last target values; the jump follower
// then stays where it is. Back active, both pick the target up, offset and velocity included.
TEST_F(Followers, InactiveTargetStopsTheFollowAndTheJump) {
  engine::GameObject& target = MakeAt("Target", {2, 3});
  target.AddComponent<Velocity2D>().velocity = {1, 0};
  engine::GameObject& follower = MakeAt("Follower", {0, 0});
  auto& follow = follower.AddComponent<FollowTarget>();
  follower.AddComponent<FollowTargetObject>().target = &target;
  follower.AddComponent<FollowTargetOffset>().offset = {0, 1};
  follower.AddComponent<FollowWithJump>();
  // FollowTargetObject writes the FollowTarget values and FollowWithJump then moves the transform
  // to them. Swapped, the jump would act on the values of the frame before.
  auto frame = [] {
    FollowTargetObject::Sys().OnUpdate();
    FollowWithJump::Sys().OnUpdate();
  };

  frame();
  EXPECT_TRUE(follow.doFollow);
  // The target has no Position2D yet, so its transform gives (2, 3), and the offset (0, 1) makes
  // it (2, 4).
  EXPECT_EQ(follow.targetPosition, glm::vec2(2, 4));
  EXPECT_EQ(follow.targetVelocity, glm::vec2(1, 0));
  EXPECT_EQ(follower.transform().position(), glm::vec3(2, 4, 0));

  // Both objects are moved after the target goes inactive, so a mistake shows: a target still
  // being read would give (50, 51), and a jump to the stale values would put the follower back at
  // (2, 4).
  target.SetActive(false);
  target.transform().SetPosition({50, 50, 0});
  follower.transform().SetPosition({-1, -1, 0});
  frame();
  EXPECT_FALSE(follow.doFollow);
  EXPECT_EQ(follow.targetPosition, glm::vec2(2, 4));
  EXPECT_EQ(follower.transform().position(), glm::vec3(-1, -1, 0));

  target.SetActive(true);
  // The transform is still at (50, 50), so the result shows that a Position2D on the target takes
  // precedence: (7, 7) plus (0, 1) is (7, 8).
  target.AddComponent<Position2D>().position = {7, 7};
  frame();
  EXPECT_EQ(follower.transform().position(), glm::vec3(7, 8, 0));
}

// Without a target the update leaves the transform alone and does not apply the offset either, so
// z stays 0. Once the target is set, (3, 0, 0) plus (0, 0, 5) gives (3, 0, 5).
TEST_F(Followers, FollowKeepsItsPlaceWhileTheTargetDoesNotResolve) {
  engine::GameObject& follower = MakeAt("Follower", {1, 1});
  auto& follow = follower.AddComponent<Follow>();
  follow.offset = {0, 0, 5};
  Follow::Sys system;
  system.OnUpdate();
  EXPECT_EQ(follower.transform().position(), glm::vec3(1, 1, 0));
  follow.target = &MakeAt("Target", {3, 0});
  system.OnUpdate();
  EXPECT_EQ(follower.transform().position(), glm::vec3(3, 0, 5));
}

class SlotTrackers : public testing::GeometryFixture {
 protected:
  // The Position1D has to be on the tracker's own object, because Track looks it up there and
  // dereferences it without a check.
  SlotTracker1D& MakeTracker(float width) {
    engine::GameObject& object = Make("Tracker");
    object.AddComponent<Position1D>();
    auto& tracker = object.AddComponent<SlotTracker1D>();
    tracker.width = width;
    return tracker;
  }
  // Runs one tracker update at the given position. Repeated calls on one tracker stand for
  // successive frames, since the slot is kept in the component and not in the temporary system.
  void Track(SlotTracker1D& tracker, float position) {
    tracker.gameObject().GetComponent<Position1D>()->position = position;
    SlotTracker1D::Sys().OnUpdate();
  }
};

// The slot is position / width rounded to the nearest integer, with ties going to the even one.
// With width 2, position 1 gives 0.5 and slot 0, 3 gives 1.5 and slot 2, 5 gives 2.5 and slot 2,
// and 7 gives 3.5 and slot 4. Rounding ties away from zero would give 1 and 3 for positions 1 and
// 5.
TEST_F(SlotTrackers, HalvesRoundToTheEvenSlot) {
  auto& tracker = MakeTracker(2);
  const std::pair<float, int> cases[] = {{0.9f, 0},   {1.0f, 0}, {3.0f, 2}, {-1.0f, 0},
                                         {-3.0f, -2}, {5.0f, 2}, {7.0f, 4}};
  for (auto [position, slot] : cases) {
    SCOPED_TRACE(position);
    Track(tracker, position);
    EXPECT_EQ(tracker.currSlot, slot);
  }
}

// A width of 0 or one that is not finite keeps the slot and warns once; a huge quotient
// saturates instead of overflowing the int.
TEST_F(SlotTrackers, BadWidthKeepsTheSlotAndWarnsOnce) {
  auto& tracker = MakeTracker(1);
  Track(tracker, 3);
  // Capture starts after the valid update, so the count below covers the three bad widths alone.
  engine::LogCapture log;
  for (float width :
       {0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    tracker.width = width;
    // Position 5 would move the slot if the division were used: an infinite width, for one, would
    // give 5 / infinity = 0 instead of the kept 3.
    Track(tracker, 5);
    EXPECT_EQ(tracker.currSlot, 3);
    EXPECT_EQ(tracker.lastSlot, 3);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  // The quotient is about 1e60, beyond even the float range. Converting such a value straight to
  // int is undefined in C++, so the expected slot is the largest int.
  tracker.width = 1e-30f;
  Track(tracker, 1e30f);
  EXPECT_EQ(tracker.currSlot, std::numeric_limits<int>::max());
}

TEST_F(SlotTrackers, CameraMovesOnlyOnTheFrameTheSlotChanges) {
  engine::GameObject& camera = Make("Camera");
  // The tracker holds no reference to the camera; the movement finds it through the CameraGroup,
  // which sits on a separate object.
  Make("Cameras").AddComponent<CameraGroup>().firstCameraObject = &camera;
  auto& tracker = MakeTracker(2);
  tracker.gameObject().AddComponent<Direction2D>().direction = {0, 1};
  tracker.gameObject().AddComponent<SlotTrackerCameraMovement>();
  // The tracker has to update before the camera movement, which acts on the slot change found in
  // that same frame.
  auto frame = [&](float position) {
    Track(tracker, position);
    SlotTrackerCameraMovement::Sys().OnUpdate();
  };
  // 4 / 2 is slot 2, a change, and the camera goes 4 units along the direction (0, 1).
  frame(4);
  EXPECT_EQ(camera.transform().position(), glm::vec3(0, 4, 0));
  camera.transform().SetPosition({9, 9, 9});
  frame(4.5f);  // same slot: the camera stays where it was put
  EXPECT_EQ(camera.transform().position(), glm::vec3(9, 9, 9));
  // -2 / 2 is slot -1, a change again. The camera position is set outright and not shifted from
  // (9, 9, 9), so x and z return to 0.
  frame(-2);
  EXPECT_EQ(camera.transform().position(), glm::vec3(0, -2, 0));
}

class Placement : public testing::GeometryFixture {};

// Each axis of the normalised point is clamped to 0..1, scaled by the rectangle's size and added
// to its min corner. For (1.5, 0.5), x clamps to 1 and gives 10 + 4 = 14, while y gives 0 + 0.5 *
// 2 = 1.
TEST_F(Placement, InRectangleClampsTheNormalisedPointAndAddsTheOffset) {
  engine::GameObject& area = Make("Area");
  area.AddComponent<WorldRectangle>().rect = Rectangle(10, 0, 4, 2);
  engine::GameObject& object = Make("Placed");
  auto& place = object.AddComponent<SetPositionInRectangle>();
  place.rectangleObject = &area;
  const std::pair<glm::vec2, glm::vec3> cases[] = {
      {{0.5f, 0.5f}, {12, 1, 0}}, {{1.5f, 0.5f}, {14, 1, 0}}, {{-1, 2}, {10, 2, 0}}};
  for (auto [normalized, expected] : cases) {
    place.normalizedPosition = normalized;
    SetPositionInRectangle::Sys().OnUpdate();
    EXPECT_EQ(object.transform().position(), expected);
  }
  // A Position2D on the placed object acts as the offset: corner (10, 0) plus (1, -1) is (11, -1).
  // The cases above have none, and nothing is added.
  object.AddComponent<Position2D>().position = {1, -1};
  place.normalizedPosition = {0, 0};
  SetPositionInRectangle::Sys().OnUpdate();
  EXPECT_EQ(object.transform().position(), glm::vec3(11, -1, 0));
}

// Direction (0, 1) points at 90 degrees and the camera is rolled by 30, which leaves 60.
TEST_F(Placement, SavedAngleIsTheDirectionRelativeToTheCameraRoll) {
  engine::GameObject& camera = Make("Camera");
  camera.transform().SetRotationZ(30);
  Make("Cameras").AddComponent<CameraGroup>().firstCameraObject = &camera;
  engine::GameObject& scene = Make("Scene");
  auto& angle = scene.AddComponent<SceneState_Angle>();
  engine::GameObject& object = Make("Saver");
  object.AddComponent<Direction2D>().direction = {0, 1};
  object.AddComponent<SaveOutputAngleFromDirection2D>().directionObject = &object;
  SaveOutputAngleFromDirection2D::Sys system;
  system.OnUpdate();  // no game-scene reference: nothing stored
  EXPECT_EQ(angle.angle, 0);
  // The reference on the saver decides where the angle goes: into the SceneState_Angle of the
  // scene object it names.
  object.AddComponent<GameSceneReference>().sceneObject = &scene;
  system.OnUpdate();
  EXPECT_NEAR(angle.angle, 60, 1e-4);
}

}  // namespace
}  // namespace kestrune

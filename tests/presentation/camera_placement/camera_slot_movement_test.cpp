/*
 * Checks the camera that moves in whole slots, one view width plus padding at a time, to stay with
 * a target. The first test calls the slot function directly with a table of inputs. The others run
 * a game and follow a slot change through its frame: the camera snaps, slotChangedThisUpdate is
 * raised for that update, and SlowDownOnCameraSlotChange scales the speed of the bodies under the
 * target and may lower them.
 */
#include "presentation/camera_placement/camera_slot_movement.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/rigidbody_2d.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "presentation/camera/presentation_systems.h"
#include "presentation/camera_placement/camera_placement_systems.h"
#include "tests/presentation/camera/camera_rig.h"
#include "tests/support/game_fixture.h"

namespace kestrune {
namespace {

// Registers the camera systems but leaves StartGame to the tests, since the table test works
// without a running game.
class CameraSlotTest : public testing::GameFixture {
 protected:
  CameraSlotTest()
      : GameFixture({testing::kFrameworkTypes,
                     {&RegisterPresentationSystems, &RegisterPresentationComponents},
                     {&RegisterCameraPlacementSystems, &RegisterCameraPlacementComponents}}) {}
};

// One slot update per row, on a camera standing at (-1, -1, -1) beforehand.
TEST_F(CameraSlotTest, MoveToSlotSnapsToWholeViewWidthsRoundingHalvesToEven) {
  struct Case {
    std::string label;
    float viewWidth, padding, x;
    std::optional<float> boundsCentreX;  // a WorldRectangle on the target
    bool hadSlot = false;
    int currentSlot = 0;
    bool changed;
    int slot;          // the slot afterwards
    float cameraX;     // where the camera stands afterwards
  };
  // The slot is x / (viewWidth + padding), rounded, and the camera goes to slot times that width:
  // 33 / 22 = 1.5 gives slot 2 and x 44. A current slot of 0 means nothing until hasSlot is set,
  // so slot 0 still snaps then. In the last row 3e38 / 0.001 is beyond a float, and converting
  // such a value to int is undefined, so it has to be limited to INT_MAX first.
  const std::vector<Case> cases = {
      {"1.5 rounds to 2", 20, 2, 33, {}, false, 0, true, 2, 44},
      {"0.495 rounds to 0", 20, 2, 10.9f, {}, false, 0, true, 0, 0},
      {"0.5 rounds to the even 0", 20, 2, 11, {}, false, 0, true, 0, 0},
      {"-1.5 rounds to -2", 20, 2, -33, {}, false, 0, true, -2, -44},
      {"the bounds' centre chooses, not the transform", 20, 2, 0, 33, false, 0, true, 2, 44},
      {"the same slot again moves nothing", 20, 2, 33, {}, true, 2, false, 2, -1},
      {"the same index without a slot snaps", 20, 2, 0, {}, false, 0, true, 0, 0},
      {"an empty view moves nothing", 0, 0, 33, {}, false, 5, false, 5, -1},
      {"an empty view keeps a taken slot", 0, 0, 33, {}, true, 1, false, 1, -1},
      {"a huge quotient saturates", 1e-3f, 0, 3e38f, {}, false, 0, true, INT_MAX, 1e-3f * static_cast<float>(INT_MAX)},
  };

  testing::CameraRig rig = testing::CameraRig::Build(*scene);
  rig.Enable();
  CameraGroupUtils::UpdateCameraGroup(*rig.group);  // no game runs the enable systems here
  // The loop writes through this pointer, so the test stops here if the group has no viewport.
  ASSERT_EQ(rig.group->viewport.get(), rig.first().GetComponent<CameraViewport>());
  engine::GameObject& target = Make("Target");
  engine::GameObject& owner = Make("Slots");
  // The owner stays inactive, so nothing snaps on enabling and the call in the loop is the one
  // update per row.
  owner.SetActive(false);
  auto& slots = owner.AddComponent<CameraSlotMovement>();
  slots.targetObject = &target;
  slots.yPos = 3;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    rig.group->viewport->viewRect.rectangle.width = c.viewWidth;
    // No row that moves the camera ends at -1, so a camera still there was not touched.
    rig.first().transform().SetPosition({-1, -1, -1});
    target.transform().SetPosition({c.x, 0, 0});
    // The target is shared by the rows, and a rectangle left from an earlier one would choose the
    // slot.
    if (auto* old = target.GetComponent<WorldRectangle>()) engine::DestroyImmediate(*old);
    const WorldRectangle* bounds = nullptr;
    if (c.boundsCentreX) {
      auto& r = target.AddComponent<WorldRectangle>();
      // Two wide and starting one to the left, so the centre falls on the given x.
      r.rect = {*c.boundsCentreX - 1, -1, 2, 2};
      bounds = &r;
    }
    slots.padding = c.padding;
    slots.hasSlot = c.hadSlot;
    slots.currentSlot = c.currentSlot;
    CameraSlotMovementUtils::MoveToSlot(slots, bounds);

    EXPECT_EQ(slots.slotChangedThisUpdate, c.changed);
    EXPECT_EQ(slots.currentSlot, c.slot);
    EXPECT_EQ(slots.hasSlot, c.changed || c.hadSlot);
    const glm::vec3 at = rig.first().transform().position();
    EXPECT_FLOAT_EQ(at.x, c.cameraX);
    // yPos is applied along with a move; without one the height stays too.
    EXPECT_FLOAT_EQ(at.y, c.changed ? 3.0f : -1.0f);
  }
}

// Enabling snaps, the next frame's update clears the change, a slot change slows the bodies
// once and lowers them to a mean height of 20, and disabling forgets the slot.
TEST_F(CameraSlotTest, SlotChangesInTheFrameSlowTheFollowedBodiesOnce) {
  StartGame();
  RunFrames(1);
  testing::CameraRig rig = testing::CameraRig::Build(*scene);
  rig.Enable();

  engine::GameObject& herd = Make("Herd");
  auto& bounds = herd.AddComponent<WorldRectangle>();
  bounds.rect = {-1, -1, 2, 2};
  std::vector<engine::Rigidbody2D*> bodies;
  // The mean height is 25, which is 5 above the limit of 20.
  for (float y : {20.0f, 30.0f}) {
    engine::GameObject& o = engine::GameObject::Create("Body", herd);
    o.transform().SetPosition({0, y, 0});
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    // Kinematic bodies ignore gravity and forces, so a change in height or speed here comes from
    // the slow-down.
    body.bodyType = engine::RigidbodyType2D::Kinematic;
    bodies.push_back(&body);
  }
  RunFrames(1);
  for (engine::Rigidbody2D* body : bodies) body->SetVelocity({4, 0});

  engine::GameObject& owner = Make("Slots");
  owner.SetActive(false);
  auto& slots = owner.AddComponent<CameraSlotMovement>();
  slots.targetObject = &herd;
  slots.padding = 2;
  owner.AddComponent<SlowDownOnCameraSlotChange>().multiplier = 0.5f;
  owner.SetActive(true);
  EXPECT_TRUE(slots.hasSlot);
  EXPECT_TRUE(slots.slotChangedThisUpdate);

  RunFrames(1);  // the snap on enabling is no change for the frame's update
  EXPECT_FALSE(slots.slotChangedThisUpdate);
  // Still 4, so the snap on enabling did not count as a slot change for the slow-down.
  for (engine::Rigidbody2D* body : bodies) EXPECT_FLOAT_EQ(body->velocity().x, 4);

  bounds.rect.x = 32;  // centre 33: slot 2
  RunFrames(1);
  EXPECT_TRUE(slots.slotChangedThisUpdate);
  EXPECT_FLOAT_EQ(rig.first().transform().position().x, 44);
  // Both bodies drop by the same 25 - 20 = 5, which keeps the distance between them.
  EXPECT_NEAR(bodies[0]->position().y, 15, 1e-4);
  EXPECT_NEAR(bodies[1]->position().y, 25, 1e-4);
  for (engine::Rigidbody2D* body : bodies) EXPECT_FLOAT_EQ(body->velocity().x, 2);

  RunFrames(1);
  EXPECT_FALSE(slots.slotChangedThisUpdate);
  EXPECT_NEAR(bodies[0]->position().y, 15, 1e-4);
  // Still 2: a slow-down repeated in this frame would have halved it to 1.
  for (engine::Rigidbody2D* body : bodies) EXPECT_FLOAT_EQ(body->velocity().x, 2);

  owner.SetActive(false);
  EXPECT_FALSE(slots.hasSlot);
  // The bounds still choose slot 2. Had the slot been remembered, enabling would see no change and
  // leave the camera at 0.
  rig.first().transform().SetPosition({0, 0, 0});
  owner.SetActive(true);
  EXPECT_FLOAT_EQ(rig.first().transform().position().x, 44);
}

// Bodies already at a mean height of 20 or less keep their places; only their speed changes.
TEST_F(CameraSlotTest, SlowDownLeavesLowBodiesInPlace) {
  StartGame();
  RunFrames(1);
  testing::CameraRig rig = testing::CameraRig::Build(*scene);
  rig.Enable();
  engine::GameObject& herd = Make("Herd");
  engine::GameObject& o = engine::GameObject::Create("Body", herd);
  // A mean of exactly 20 is the edge case: it is not above the limit, so nothing is lowered.
  o.transform().SetPosition({0, 20, 0});
  auto& body = o.AddComponent<engine::Rigidbody2D>();
  body.bodyType = engine::RigidbodyType2D::Kinematic;
  RunFrames(1);
  body.SetVelocity({3, 0});

  engine::GameObject& owner = Make("Slots");
  owner.SetActive(false);
  auto& slots = owner.AddComponent<CameraSlotMovement>();
  slots.targetObject = &herd;
  // A multiplier above 1 speeds the bodies up: 3 * 2 = 6 at the end.
  owner.AddComponent<SlowDownOnCameraSlotChange>().multiplier = 2;
  owner.SetActive(true);
  RunFrames(1);
  // The herd has no WorldRectangle, so its transform chooses the slot, and the half in 2.5 goes to
  // the even 2. Moving the parent in x alone leaves the body's height at 20.
  herd.transform().SetPosition({50, 0, 0});  // 50 / 20 = 2.5: slot 2
  RunFrames(1);
  EXPECT_TRUE(slots.slotChangedThisUpdate);
  EXPECT_NEAR(body.position().y, 20, 1e-4);
  EXPECT_FLOAT_EQ(body.velocity().x, 6);
}

}  // namespace
}  // namespace kestrune

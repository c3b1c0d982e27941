#include "input/grabbing/physical_grabbable.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/frame_tick/physics_manager.h"
#include "tests/input/grabbing/grab_test_fixture.h"

namespace kestrune {
namespace {

class PhysicalGrabbableTest : public testing::GrabTest {
 protected:
  void SetUp() override {
    GrabTest::SetUp();
    engine::Clock::SetTimeScale(1);  // the pointers' velocities are measured in game time
    Make("Physics").AddComponent<PhysicsManager>();
    engine::Physics2D::SetGravity({0, 0});
  }
  // A grabbable disc body; the pointer reaches it through its collider.
  PhysicalGrabbable& Body(const std::string& name, float x, float y,
                          engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
    Grabbable& grabbable = GrabbableDisc(name, x, y);
    grabbable.gameObject().AddComponent<engine::Rigidbody2D>().bodyType = type;
    return grabbable.gameObject().AddComponent<PhysicalGrabbable>();
  }
  static engine::Rigidbody2D& RigidbodyOf(PhysicalGrabbable& p) { return *p.GetComponent<engine::Rigidbody2D>(); }
  static std::vector<engine::TargetJoint2D*> Joints(engine::GameObject& object) {
    std::vector<engine::TargetJoint2D*> joints;
    object.GetComponents(joints);
    std::erase_if(joints, [](engine::TargetJoint2D* j) { return !j->enabled(); });  // ended, going at the frame's end
    return joints;
  }
  // A joint in the physics world.
  static bool Pulls(const engine::TargetJoint2D* joint) { return joint && joint->joint() != nullptr; }
};

// Start, move and end with a target joint: the joint is made with the grab's settings at the
// finger, follows the finger and pulls the body after it, and goes with the release.
TEST_F(PhysicalGrabbableTest, ATargetJointPullsTheBodyAfterTheFinger) {
  PhysicalGrabbable& ball = Body("Ball", 0, 0);
  Timeline({{1, Touch(0, 0.25f, 0)}, {2, Touch(0, 2.25f, 1)}, {120, ""}});
  RunFrames(1);
  ASSERT_EQ(ball.grabObjects.size(), 1u);
  engine::TargetJoint2D* joint = ball.grabObjects[0].joint.get();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(ball.grabObjects[0].handle.get(), HandleOf(0));
  EXPECT_FLOAT_EQ(joint->dampingRatio, 0.2f);
  EXPECT_FLOAT_EQ(joint->frequency, 5.0f);
  EXPECT_NEAR(joint->anchor.x, 0.25f, 1e-4f);  // the grab point in the body's own space
  EXPECT_NEAR(joint->anchor.y, 0.0f, 1e-4f);
  RunFrames(1);
  EXPECT_NEAR(joint->target.x, 2.25f, 1e-4f);
  EXPECT_NEAR(joint->target.y, 1.0f, 1e-4f);
  RunFrames(100);
  ASSERT_TRUE(Pulls(joint));
  // The grab point, not the centre, settles under the finger.
  const glm::vec3 grabPoint = ball.transform().TransformPoint({joint->anchor, 0});
  EXPECT_NEAR(glm::length(glm::vec2(grabPoint) - glm::vec2(2.25f, 1)), 0.0f, 0.1f);
  EXPECT_GT(glm::length(RigidbodyOf(ball).position() - glm::vec2(2.25f, 1)), 0.1f);
  RunFrames(20);  // released
  EXPECT_TRUE(ball.grabObjects.empty());
  EXPECT_TRUE(Joints(ball.gameObject()).empty());
}

// Two fingers on one body: a joint each, toward its own finger; lifting one ends only its joint.
TEST_F(PhysicalGrabbableTest, TwoFingersMakeTwoJoints) {
  PhysicalGrabbable& ball = Body("Ball", 0, 0);
  Timeline({{1, Touch(0, -0.2f, 0) + "," + Touch(1, 0.2f, 0)}, {2, Touch(0, -1, 0) + "," + Touch(1, 1, 0)},
            {3, Touch(1, 1, 0)}, {6, ""}});
  RunFrames(2);
  ASSERT_EQ(ball.grabObjects.size(), 2u);
  EXPECT_NEAR(ball.grabObjects[0].joint->target.x, -1.0f, 1e-4f);
  EXPECT_NEAR(ball.grabObjects[1].joint->target.x, 1.0f, 1e-4f);
  RunFrames(2);
  ASSERT_EQ(ball.grabObjects.size(), 1u);
  EXPECT_EQ(ball.grabObjects[0].handle.get(), HandleOf(1));
  EXPECT_EQ(Joints(ball.gameObject()).size(), 1u);
  RunFrames(3);
  EXPECT_TRUE(ball.grabObjects.empty());
  EXPECT_TRUE(Joints(ball.gameObject()).empty());
}

// A kinematic body is carried: the grab point stays under the finger and the body moves at the
// finger's speed in every held frame.
TEST_F(PhysicalGrabbableTest, AKinematicBodyIsCarriedWithTheFinger) {
  PhysicalGrabbable& box = Body("Box", 0, 0, engine::RigidbodyType2D::Kinematic);
  // The finger's velocity is measured from its second held frame on.
  Timeline({{1, Touch(0, 0.25f, 0.1f)}, {3, Touch(0, 1.25f, 0.1f)}, {4, Touch(0, 2.25f, 1.1f)}, {6, ""}});
  RunFrames(2);
  for (const glm::vec2 finger : {glm::vec2(1.25f, 0.1f), glm::vec2(2.25f, 1.1f)}) {
    RunFrames(1);
    const glm::vec3 at = box.transform().position();
    EXPECT_NEAR(at.x, finger.x - 0.25f, 1e-3f);
    EXPECT_NEAR(at.y, finger.y - 0.1f, 1e-3f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    const glm::vec3 fingerVelocity = StateOf<InputHandlePositionState>(0).velocity;
    EXPECT_GT(glm::length(fingerVelocity), 0.0f);
    EXPECT_NEAR(RigidbodyOf(box).velocity().x, fingerVelocity.x, 1e-3f);
    EXPECT_NEAR(RigidbodyOf(box).velocity().y, fingerVelocity.y, 1e-3f);
  }
}

// Disabling the grabbable (or the physical grab itself) ends the joints at once: no body keeps
// being pulled, and the later release finds nothing left to end.
TEST_F(PhysicalGrabbableTest, DisablingEndsThePhysicalGrab) {
  for (const bool disableGrabbable : {true, false}) {
    SCOPED_TRACE(disableGrabbable ? "Grabbable" : "PhysicalGrabbable");
    PhysicalGrabbable& ball = Body("Ball", 0, 0);
    Timeline({{1, Touch(0, 0, 0)}, {2, Touch(0, 3, 0)}, {20, ""}});
    RunFrames(3);
    ASSERT_EQ(Joints(ball.gameObject()).size(), 1u);
    if (disableGrabbable)
      ball.GetComponent<Grabbable>()->SetEnabled(false);
    else
      ball.SetEnabled(false);
    EXPECT_TRUE(ball.grabObjects.empty());
    EXPECT_TRUE(Joints(ball.gameObject()).empty());
    RigidbodyOf(ball).SetVelocity({0, 0});
    const glm::vec2 left = RigidbodyOf(ball).position();
    RunFrames(10);
    EXPECT_NEAR(RigidbodyOf(ball).position().x, left.x, 1e-4f);  // nothing pulls it on
    RunFrames(10);
    EXPECT_TRUE(Joints(ball.gameObject()).empty());
    engine::DestroyImmediate(ball.gameObject());
  }
}

// Bad input: the body goes during the grab, ten fingers pull one ragdoll apart, a ragdoll is
// dragged far outside the world. Nothing crashes, no position turns NaN, no joint is left.
TEST_F(PhysicalGrabbableTest, ABodyDestroyedDuringTheGrab) {
  for (const bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "the object" : "its Rigidbody2D");
    PhysicalGrabbable& ball = Body("Ball", 0, 0);
    engine::GameObject& object = ball.gameObject();
    Timeline({{1, Touch(0, 0, 0)}, {2, Touch(0, 1, 0)}, {6, ""}});
    RunFrames(2);
    const engine::Handle<engine::TargetJoint2D> joint = ball.grabObjects.at(0).joint;
    if (wholeObject)
      engine::DestroyImmediate(object);
    else
      engine::DestroyImmediate(RigidbodyOf(ball));
    RunFrames(1);
    EXPECT_EQ(joint.get(), nullptr);
    RunFrames(5);  // released
    if (!wholeObject) {
      EXPECT_TRUE(ball.grabObjects.empty());
      EXPECT_TRUE(Joints(object).empty());
      engine::DestroyImmediate(object);
    }
    RunFrames(1);
  }
}

TEST_F(PhysicalGrabbableTest, TenFingersOnARagdollDraggedFarOutside) {
  // A small ragdoll: a body with four parts on hinges, each part grabbable, in one group.
  engine::GameObject& root = Make("Ragdoll");
  auto& group = root.AddComponent<GrabbableGroup>();
  std::vector<PhysicalGrabbable*> parts;
  const glm::vec2 offsets[] = {{0, 0}, {0, 0.6f}, {-0.6f, 0}, {0.6f, 0}, {0, -0.6f}};
  for (const glm::vec2 offset : offsets) {
    PhysicalGrabbable& part = Body("Part", offset.x, offset.y);
    part.GetComponent<engine::CircleCollider2D>()->radius = 0.3f;
    part.gameObject().SetParent(&root);
    if (!parts.empty()) {
      auto& hinge = part.gameObject().AddComponent<engine::HingeJoint2D>();
      hinge.connectedBody = &RigidbodyOf(*parts[0]);
      hinge.anchor = -offset * 0.5f;
    }
    group.grabbables.push_back(part.GetComponent<Grabbable>());
    parts.push_back(&part);
  }
  // Two fingers on each part, then all of them far off the screen in opposite directions.
  std::string down, away;
  for (int finger = 0; finger < 10; ++finger) {
    const glm::vec2 at = offsets[finger / 2] + glm::vec2(finger % 2 == 0 ? -0.1f : 0.1f, 0);
    const float sign = finger % 2 == 0 ? -1.0f : 1.0f;
    down += (finger ? "," : "") + Touch(finger, at.x, at.y);
    away += (finger ? "," : "") + Touch(finger, sign * 5000.0f, sign * 3000.0f);
  }
  Timeline({{1, down}, {3, away}, {60, ""}});
  RunFrames(2);
  EXPECT_TRUE(group.isAnyGrabbed);
  for (PhysicalGrabbable* part : parts) EXPECT_EQ(part->grabObjects.size(), 2u);
  RunFrames(55);
  for (PhysicalGrabbable* part : parts) {
    const glm::vec2 p = RigidbodyOf(*part).position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(Joints(part->gameObject()).size(), 2u);
  }
  RunFrames(5);
  EXPECT_FALSE(group.isAnyGrabbed);
  for (PhysicalGrabbable* part : parts) {
    EXPECT_TRUE(part->grabObjects.empty());
    EXPECT_TRUE(Joints(part->gameObject()).empty());
    const glm::vec2 p = RigidbodyOf(*part).position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

}  // namespace
}  // namespace kestrune

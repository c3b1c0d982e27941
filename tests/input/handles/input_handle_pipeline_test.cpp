/*
 * Steps scripted pointers through frames and reads the state kept on each handle: world position
 * and velocity, object under the pointer, touch circle, press and UI state. StateOf finds a handle
 * by pointer id, -1 being the mouse, so the pointer must have a handle in the frame that is read.
 * Two tests that play script after script switch enableInput off for a frame in between, which
 * releases the old handle and lets the next script begin with a new press. The velocity table at
 * the end runs no frames and fills the histories by hand.
 */
#include "input/handles/input_handle_pipeline.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets/raycast_target.h"
#include "engine/ui/layout/rect_transform.h"
#include "input/grabbing/grabbable.h"
#include "tests/input/input_test_fixture.h"

namespace kestrune {
namespace {

using testing::InputTest;
using InputHandlePipelineTest = InputTest;

// At turns a world point into a screen position and the handle must bring it back, within 1e-4 for
// rounding. Frame 3 is the press edge, so the stored press position equals the current one.
TEST_F(InputHandlePipelineTest, ScreenPointLandsOnThePlaneThroughTheOrigin) {
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": )" + At(1.5f, -2) + "}]}]}");
  RunFrames(3);
  const auto& position = StateOf<InputHandlePositionState>(0);
  EXPECT_NEAR(position.position.x, 1.5f, 1e-4);
  EXPECT_NEAR(position.position.y, -2, 1e-4);
  EXPECT_NEAR(position.position.z, 0, 1e-4);
  EXPECT_EQ(HandleOf(0)->transform().position(), position.position);
  EXPECT_EQ(position.pointerDownPos, position.position);
}

TEST_F(InputHandlePipelineTest, HitOnAChildColliderCountsForTheBodyAndARedirectSendsItOn) {
  engine::GameObject& body = Make("Body");
  body.transform().SetLocalPosition({2, 0, 0});
  body.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
  engine::GameObject& child = engine::GameObject::Create("Child", body);
  child.AddComponent<engine::CircleCollider2D>().radius = 0.5f;
  engine::GameObject& plain = Disc("Plain", -2, 0);
  engine::GameObject& redirected = Disc("Redirected", 0, 2);
  engine::GameObject& target = Make("Target");
  // Target has no collider, so the redirect is the one way the pointer can select it.
  redirected.AddComponent<InputRedirect>().target = &target;
  engine::GameObject& emptyRedirect = Disc("EmptyRedirect", 0, -2);
  // A redirect left without a target yields no object at all; the pointer does not fall back to
  // the disc it hit.
  emptyRedirect.AddComponent<InputRedirect>();

  struct Case {
    glm::vec2 at;
    engine::GameObject* expected;
  };
  for (const Case& c : {Case{{2, 0}, &body}, Case{{-2, 0}, &plain}, Case{{0, 2}, &target}, Case{{0, -2}, nullptr},
                        Case{{5, 3}, nullptr}}) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
    // From the second case on, the entry for frame 1 is already past, so it applies in the next
    // frame.
    Script(R"({"frames": [{"frame": 1, "touches": [{"id": 0, "position": )" + At(c.at.x, c.at.y) + "}]}]}");
    RunFrames(1);
    EXPECT_EQ(StateOf<InputHandleSelectionState>(0).currentPointerObj.get(), c.expected);
    // One frame with input off releases handle 0; otherwise the finger would carry its press from
    // one case into the next.
    manager->enableInput = false;
    RunFrames(1);
    manager->enableInput = true;
  }
}

// A grabbable ball under the reach of an effector and over a goal area, both triggers that only
// sense bodies: whatever order the physics query gives, the pointer takes the ball; over the
// sensors alone it still finds the first of them.
TEST_F(InputHandlePipelineTest, ColliderWithAnInputRoleWinsOverSensingTriggersAtThePoint) {
  for (const bool ballFirst : {true, false}) {
    SCOPED_TRACE(ballFirst ? "ball made first" : "sensors made first");
    std::vector<engine::GameObject*> made;
    auto sensor = [&](const char* name, float radius) {
      engine::GameObject& o = Disc(name, 0, 0, radius);
      o.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
      o.GetComponent<engine::CircleCollider2D>()->isTrigger = true;
      made.push_back(&o);
    };
    auto ball = [&] {
      engine::GameObject& o = Disc("Ball", 0, 0, 0.6f);
      o.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
      // The ball is a kinematic trigger like the sensors, so neither property can decide the
      // choice; Grabbable is the difference.
      o.GetComponent<engine::CircleCollider2D>()->isTrigger = true;
      o.AddComponent<Grabbable>();
      made.push_back(&o);
      return &o;
    };
    engine::GameObject* theBall = ballFirst ? ball() : nullptr;
    sensor("Reach", 1.2f);
    sensor("Goal", 3);
    if (!ballFirst) theBall = ball();

    Script(R"({"frames": [{"frame": 1, "touches": [{"id": 0, "position": )" + At(0.2f, 0) + "}]}]}");
    RunFrames(2);
    EXPECT_EQ(StateOf<InputHandleSelectionState>(0).currentPointerObj.get(), theBall);
    EXPECT_TRUE(theBall->GetComponent<Grabbable>()->isGrabbed);
    manager->enableInput = false;
    RunFrames(1);
    manager->enableInput = true;

    // At (2, 0) the pointer is outside the ball (0.6) and Reach (1.2) but inside Goal (3), so a
    // sensor is still taken when nothing with an input role is there.
    Script(R"({"frames": [{"frame": 1, "touches": [{"id": 0, "position": )" + At(2, 0) + "}]}]}");
    RunFrames(1);
    EXPECT_EQ(StateOf<InputHandleSelectionState>(0).currentPointerObj.get()->name(), "Goal");
    manager->enableInput = false;
    RunFrames(1);
    manager->enableInput = true;
    // The objects of this round must be gone before the next one places its own at the same spot.
    for (engine::GameObject* o : made) engine::Destroy(*o);
    RunFrames(1);
  }
}

TEST_F(InputHandlePipelineTest, LayerMaskKeepsTargetsOfOtherLayersOut) {
  engine::GameObject& disc = Disc("OnLayer3", 0, 0);
  disc.SetLayer(3);
  // Clears bit 3 and leaves the others set, so layer 3 alone is excluded.
  manager->currentLayerMask = ~(1u << 3);
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": )" + At(0, 0) + "}]}]}");
  RunFrames(3);
  EXPECT_EQ(StateOf<InputHandleSelectionState>(0).currentPointerObj.get(), nullptr);
  // The finger stays down; the new mask takes effect in the next frame without a new press.
  manager->currentLayerMask = kEverything;
  RunFrames(1);
  EXPECT_EQ(StateOf<InputHandleSelectionState>(0).currentPointerObj.get(), &disc);
}

TEST_F(InputHandlePipelineTest, TouchRadiusGrowsWhilePressedAndShrinksAfter) {
  // 60 frames per second: growing over 0.5 s adds 1/30 of the span per frame.
  manager->touchSettings = {0.5f, 0.25f, 1.2f, 0.2f, {0, 0}};
  // A mouse handle lives on after the button is released, so the shrinking can be observed; a
  // touch handle would return to the pool.
  manager->mouseMode = InputManager::MouseMode::Enabled;
  Script(R"({"touchSupported": false, "mousePresent": true, "frames": [
      {"frame": 1, "mouse": )" + At(0, 0) + R"(}, {"frame": 3, "mouse": )" + At(0, 0) + R"(, "buttons": [0]},
      {"frame": 6, "mouse": )" + At(0, 0) + "}]}");
  RunFrames(2);
  EXPECT_FLOAT_EQ(StateOf<InputHandleTouchState>(-1).currentTouchRadius, 0.2f);
  RunFrames(3);  // pressed in frames 3, 4, 5
  EXPECT_NEAR(StateOf<InputHandleTouchState>(-1).touchRadiusLerp, 3.0 / 30.0, 1e-5);
  EXPECT_NEAR(StateOf<InputHandleTouchState>(-1).currentTouchRadius, 0.2 + 1.0 * 3.0 / 30.0, 1e-5);
  RunFrames(1);  // released: shrinking over 0.25 s takes 1/15 per frame
  EXPECT_NEAR(StateOf<InputHandleTouchState>(-1).touchRadiusLerp, 3.0 / 30.0 - 1.0 / 15.0, 1e-5);
  // About 0.033 is left and five frames would take off 0.333, so the lerp has to stop at zero
  // rather than go negative.
  RunFrames(5);
  EXPECT_EQ(StateOf<InputHandleTouchState>(-1).touchRadiusLerp, 0.0f);

  // Zero times jump at once.
  manager->touchSettings = {0, 0, 1.2f, 0.2f, {0, 0}};
  // Script frames count from the start of the test, not from the loading of the script. Eleven
  // have run, so the entry for frame 1 holds in frame 12 and the release comes in frame 13.
  Script(R"({"touchSupported": false, "mousePresent": true, "frames": [
      {"frame": 1, "mouse": [0, 0], "buttons": [0]}, {"frame": 13, "mouse": [0, 0]}]})");
  RunFrames(1);
  EXPECT_FLOAT_EQ(StateOf<InputHandleTouchState>(-1).currentTouchRadius, 1.2f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(StateOf<InputHandleTouchState>(-1).currentTouchRadius, 0.2f);
}

TEST_F(InputHandlePipelineTest, TouchCircleListsEveryColliderInsideAndAPointWithDefaults) {
  engine::GameObject& near = Disc("Near", 0.8f, 0, 0.3f);
  engine::GameObject& far = Disc("Far", 3, 0, 0.3f);
  engine::GameObject& twice = Disc("Twice", 0, 0, 0.2f);
  twice.AddComponent<engine::CircleCollider2D>().radius = 0.1f;
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": )" + At(0, 0) + "}]}]}");
  RunFrames(3);
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& o : StateOf<InputHandleTouchState>(0).touchedObjects) out.push_back(o ? o->name() : "-");
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Twice", "Twice"}));  // the point itself, one entry per collider
  // Near is centred at 0.8 with radius 0.3, so its edge at 0.5 lies within the 0.6 circle though
  // its centre does not. Far begins at 2.7.
  manager->touchSettings = {0, 0, 0.6f, 0.6f, {0, 0}};
  RunFrames(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"Near", "Twice", "Twice"}));
  (void)far;
  (void)near;
}

// A screen-space canvas with one interactable button, covering the screen's left half.
class PressOverButtonTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    engine::GameObject& canvas = Make("Canvas");
    canvas.AddComponent<engine::Canvas>();
    button = &engine::GameObject::Create("Button", canvas);
    auto& rect = button->AddComponent<engine::RectTransform>();
    // With a zero sizeDelta the rect is exactly the area between the anchors: x from 0 to 0.5 of
    // the canvas, and its full height.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {0.5f, 1};
    rect.sizeDelta = {0, 0};
    button->AddComponent<engine::RaycastTarget>();
    selectable = &button->AddComponent<engine::Selectable>();
  }
  engine::GameObject* button = nullptr;
  engine::Selectable* selectable = nullptr;
};

TEST_F(PressOverButtonTest, HeldTouchReadsReleasedOverTheButtonAndPressesAgainOffIt) {
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": )" + At(-3, 0) + R"(}]},
      {"frame": 5, "touches": [{"id": 0, "position": )" + At(2, 1) + R"(}]},
      {"frame": 7, "touches": [{"id": 0, "position": )" + At(-3, 0) + "}]}]}");
  // The finger on the button gets a handle, yet its press is held back and no event is sent.
  RunFrames(3);
  ASSERT_NE(HandleOf(0), nullptr);
  EXPECT_FALSE(StateOf<InputHandlePressedState>(0).IsPointerPressed());
  EXPECT_TRUE(StateOf<InputHandleUIState>(0).isOverUI);
  EXPECT_EQ(ManagerEvents(), (std::vector<std::string>{}));
  RunFrames(2);  // dragged off the button: a new press
  EXPECT_TRUE(StateOf<InputHandlePressedState>(0).IsPointerDown());
  EXPECT_FALSE(StateOf<InputHandleUIState>(0).isOverUI);
  // The press position is where the finger was first seen off the button, at x 2, not x -3 where
  // it first touched.
  EXPECT_NEAR(StateOf<InputHandlePositionState>(0).pointerDownPos.x, 2, 1e-4);
  EXPECT_EQ(ManagerEvents(), (std::vector<std::string>{"Down(-)", "Pressed(-)"}));
  RunFrames(2);  // back onto it: released, but the handle lives on
  EXPECT_TRUE(StateOf<InputHandlePressedState>(0).IsPointerUp());
  EXPECT_EQ(ManagerEvents(), (std::vector<std::string>{"Up(-)", "Click(-)"}));
  RunFrames(1);
  EXPECT_NE(HandleOf(0), nullptr);

  // A button that is not interactable lets the press through, though the pointer is over UI.
  selectable->interactable = false;
  // The finger has not moved; the button's change alone turns the held touch into a new press.
  RunFrames(1);
  EXPECT_TRUE(StateOf<InputHandlePressedState>(0).IsPointerDown());
  EXPECT_TRUE(StateOf<InputHandleUIState>(0).isOverUI);
}

TEST_F(InputHandlePipelineTest, VelocityIsZeroInTheFirstFrameAndAfterEachPress) {
  manager->mouseMode = InputManager::MouseMode::Enabled;
  Script(R"({"touchSupported": false, "mousePresent": true, "frames": [
      {"frame": 3, "mouse": )" + At(0, 0) + R"(}, {"frame": 4, "mouse": )" + At(1, 0) + R"(},
      {"frame": 5, "mouse": )" + At(2, 0) + R"(, "buttons": [0]}, {"frame": 6, "mouse": )" + At(3, 0) + R"(, "buttons": [0]},
      {"frame": 7, "mouse": )" + At(4, 0) + R"(, "buttons": [0]}]})");
  RunFrames(1);
  EXPECT_EQ(StateOf<InputHandlePositionState>(-1).velocity, glm::vec3(0.0f));  // its first frame
  RunFrames(3);  // frame 4: one unit in 1/60 s
  EXPECT_NEAR(StateOf<InputHandlePositionState>(-1).velocity.x, 60, 1e-2);
  RunFrames(1);  // frame 5: press edge; the histories restart in the next frame
  RunFrames(1);
  // The mouse moved from 2 to 3 in this frame, but the restarted history holds a single position
  // and a speed needs two. Frame 7 adds the second and gives 60 again.
  EXPECT_EQ(StateOf<InputHandlePositionState>(-1).velocity, glm::vec3(0.0f));
  RunFrames(1);
  EXPECT_NEAR(StateOf<InputHandlePositionState>(-1).velocity.x, 60, 1e-2);
}

TEST_F(InputHandlePipelineTest, ANewFingerOnAPooledHandleInheritsNoSpeed) {
  // A fast swipe, then a still tap that the pool serves with the same handle object.
  Script(R"({"frames": [
      {"frame": 3, "touches": [{"id": 0, "position": )" + At(-6, 0) + R"(}]},
      {"frame": 4, "touches": [{"id": 0, "position": )" + At(0, 0) + R"(}]},
      {"frame": 5, "touches": [{"id": 0, "position": )" + At(6, 0) + R"(}]},
      {"frame": 6, "touches": []},
      {"frame": 9, "touches": [{"id": 1, "position": )" + At(1, 1) + R"(}]}]})");
  RunFrames(5);
  engine::GameObject* swipe = HandleOf(0);
  // Six units per frame at 60 frames per second is a speed of 360, far above the bound.
  EXPECT_GT(glm::length(InputHandlePositionUtils::GetSmoothVelocityWithMaxMagnitude(StateOf<InputHandlePositionState>(0), 4)), 100);
  RunFrames(4);
  // With a different object the checks below would prove nothing about leftovers from the swipe.
  ASSERT_EQ(HandleOf(1), swipe);
  // The histories restart in the frame after the press edge, so the check waits until frame 10.
  RunFrames(1);
  const auto& tap = StateOf<InputHandlePositionState>(1);
  EXPECT_EQ(ValueHistoryUtils_Vector2::GetMaxMagnitude(tap.velocityHistory, 8), 0.0f);
  EXPECT_EQ(InputHandlePositionUtils::GetSmoothVelocityWithMaxMagnitude(tap, 8), glm::vec2(0.0f));
}

TEST(InputHandlePositionUtils, VelocityFromHistoryTable) {
  InputHandlePositionState s;
  EXPECT_EQ(InputHandlePositionUtils::GetVelocityFromPositionHistory(s, 1), glm::vec2(0.0f));  // empty
  // Newest first: positions 3, 2, 0 and frame times 0.5, 0.25.
  ValueHistoryUtils::Add(s.positionHistory, glm::vec2(0, 0));
  ValueHistoryUtils::Add(s.positionHistory, glm::vec2(2, 0));
  ValueHistoryUtils::Add(s.positionHistory, glm::vec2(3, 0));
  ValueHistoryUtils::Add(s.positionDtHistory, 0.25f);
  ValueHistoryUtils::Add(s.positionDtHistory, 0.5f);
  EXPECT_EQ(InputHandlePositionUtils::GetVelocityFromPositionHistory(s, 1), glm::vec2(2, 0));   // (3 - 2) / 0.5
  EXPECT_EQ(InputHandlePositionUtils::GetVelocityFromPositionHistory(s, 2), glm::vec2(4, 0));   // (3 - 0) / 0.75
  EXPECT_EQ(InputHandlePositionUtils::GetVelocityFromPositionHistory(s, 9), glm::vec2(4, 0));   // capped by the counts
  ValueHistoryUtils::Add(s.velocityHistory, glm::vec2(0, 7));
  // The direction (1, 0) comes from the positions and the length 7 from the largest stored
  // velocity, so (0, 7) lends its magnitude but not its direction.
  EXPECT_EQ(InputHandlePositionUtils::GetSmoothVelocityWithMaxMagnitude(s, 1), glm::vec2(7, 0));
}

}  // namespace
}  // namespace kestrune

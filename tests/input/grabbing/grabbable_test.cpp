#include "input/grabbing/grabbable.h"

#include <gtest/gtest.h>

#include "tests/input/grabbing/grab_test_fixture.h"

namespace kestrune {
namespace {

using Events = std::vector<std::string>;
using GrabbableTest = testing::GrabTest;

// Whether a press grabs: on the object or dragged onto it, by the two switches.
TEST_F(GrabbableTest, WhichPressesGrab) {
  struct Case {
    bool grabEnabled, grabOnPressed, pressStartsOnObject, grabs;
  } const cases[] = {
      {true, true, true, true},    {true, true, false, true},   {true, false, true, true},
      {true, false, false, false}, {false, true, true, false},  {false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "enabled " << c.grabEnabled << ", onPressed " << c.grabOnPressed
                                      << ", starts on object " << c.pressStartsOnObject);
    Grabbable& a = GrabbableDisc("A", 2, 0);
    a.grabEnabled = c.grabEnabled;
    a.grabOnPressed = c.grabOnPressed;
    const float startX = c.pressStartsOnObject ? 2 : -2;
    Timeline({{1, Touch(0, startX, 0)}, {2, Touch(0, 2, 0)}, {3, ""}});
    RunFrames(1);
    const int startFrame = c.pressStartsOnObject ? 1 : 2;
    EXPECT_EQ(GrabEvents(), (startFrame == 1 && c.grabs ? Events{"StartGrab(A)"} : Events{}));
    RunFrames(1);
    EXPECT_EQ(GrabEvents(), !c.grabs ? Events{} : startFrame == 1 ? Events{"UpdateGrab(A)"} : Events{"StartGrab(A)"});
    EXPECT_EQ(a.isGrabbed, c.grabs);
    RunFrames(1);
    EXPECT_EQ(GrabEvents(), c.grabs ? Events{"UpdateGrab(A)"} : Events{});
    RunFrames(1);  // released: still held through this frame
    EXPECT_EQ(GrabEvents(), c.grabs ? Events{"EndGrab(A)"} : Events{});
    EXPECT_EQ(a.isGrabbed, c.grabs);
    EXPECT_TRUE(a.grabbingHandles.empty());
    RunFrames(1);
    EXPECT_FALSE(a.isGrabbed);
    EXPECT_EQ(GrabEvents(), Events{});
    engine::DestroyImmediate(a.gameObject());
  }
}

// A handle holds its object for the whole press, also when it moves over another grabbable,
// and its grab events stand between the press events and the touch events.
TEST_F(GrabbableTest, AGrabStaysOnItsObjectAndItsEventsKeepTheirPlace) {
  GrabbableDisc("A", -2, 0);
  GrabbableDisc("B", 2, 0);
  Timeline({{1, Touch(0, -2, 0)}, {2, Touch(0, 2, 0)}});
  RunFrames(1);
  EXPECT_EQ(ManagerEvents(true), (Events{"Over(A)", "OverPressed(A)", "Down(A)", "Pressed(A)", "PressedOnObjectOnce(A)",
                                         "StartGrab(A)", "Touch(A)"}));
  RunFrames(1);
  EXPECT_EQ(GrabEvents(), (Events{"UpdateGrab(A)"}));
  EXPECT_EQ(StateOf<InputHandleGrabState>(0).grabbedObj->name(), "A");
}

// Several fingers on one object are listed in the order they grabbed; lifting one drops only it.
// A group is grabbed while any of its members is.
TEST_F(GrabbableTest, SeveralFingersOnOneObjectAndGroups) {
  Grabbable& a = GrabbableDisc("A", 0, 0);
  Grabbable& b = GrabbableDisc("B", 3, 0);
  auto& group = Make("Group").AddComponent<GrabbableGroup>();
  group.grabbables = {&b, &a};
  auto& empty = Make("Empty").AddComponent<GrabbableGroup>();
  Timeline({{1, Touch(0, 0, 0)}, {2, Touch(0, 0, 0) + "," + Touch(1, 0.2f, 0)}, {3, Touch(1, 0.2f, 0)}, {5, ""}});
  RunFrames(2);
  ASSERT_EQ(a.grabbingHandles.size(), 2u);
  EXPECT_EQ(a.grabbingHandles[0].get(), HandleOf(0));
  EXPECT_EQ(a.grabbingHandles[1].get(), HandleOf(1));
  EXPECT_TRUE(group.isAnyGrabbed);
  EXPECT_FALSE(empty.isAnyGrabbed);
  RunFrames(2);  // the first finger is lifted
  ASSERT_EQ(a.grabbingHandles.size(), 1u);
  EXPECT_EQ(a.grabbingHandles[0].get(), HandleOf(1));
  RunFrames(2);
  EXPECT_TRUE(group.isAnyGrabbed);  // the release frame still counts
  RunFrames(1);
  EXPECT_FALSE(a.isGrabbed);
  EXPECT_FALSE(group.isAnyGrabbed);
}

// Disabling a held grabbable lets go of it at once; the finger still ends its grab on release.
TEST_F(GrabbableTest, DisablingAHeldGrabbableEmptiesItsHolders) {
  Grabbable& a = GrabbableDisc("A", 0, 0);
  Timeline({{1, Touch(0, 0, 0)}, {3, ""}});
  RunFrames(2);
  ASSERT_TRUE(a.isGrabbed);
  a.SetEnabled(false);
  EXPECT_TRUE(a.grabbingHandles.empty());
  EXPECT_FALSE(a.isGrabbed);
  RunFrames(2);
  EXPECT_EQ(GrabEvents(), (Events{"EndGrab(A)"}));
  EXPECT_TRUE(a.grabbingHandles.empty());
}

// A held object that is destroyed gets no more grab events, and the still pressed finger can
// grab another object it moves onto.
TEST_F(GrabbableTest, AGrabbedObjectDestroyedWhileHeld) {
  Grabbable& a = GrabbableDisc("A", 0, 0);
  GrabbableDisc("B", 2, 0);
  Timeline({{1, Touch(0, 0, 0)}, {3, Touch(0, 2, 0)}, {4, ""}});
  RunFrames(1);
  engine::DestroyImmediate(a.gameObject());
  RunFrames(1);
  EXPECT_EQ(GrabEvents(), Events{});
  RunFrames(1);
  EXPECT_EQ(GrabEvents(), (Events{"StartGrab(B)"}));
  RunFrames(2);
  EXPECT_EQ(GrabEvents(), (Events{"EndGrab(B)"}));
}

}  // namespace
}  // namespace kestrune

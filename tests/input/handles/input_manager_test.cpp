/*
 * Follows input handles through their life: made in advance for a pool, given to a pointer id,
 * parented to the manager while in use, and returned once the pointer is released. The tests
 * script pointers, step frames and read the manager's id list, the handle states and the events. A
 * handle still sends its release events in the frame in which it goes back, and its id is already
 * off the list after that frame. A touch dropped by the script lasts one frame longer, while a
 * mouse button is up at once.
 */
#include "input/handles/input_manager.h"

#include <gtest/gtest.h>

#include "tests/input/input_test_fixture.h"

namespace kestrune {
namespace {

using testing::InputTest;
using InputManagerTest = InputTest;

TEST_F(InputManagerTest, FirstFrameMakesFivePooledHandlesBeforeAnyPointer) {
  RunFrames(1);
  ASSERT_TRUE(manager->initialized);
  ASSERT_TRUE(manager->instantiator);
  EXPECT_EQ(manager->instantiator->pool.size(), 5u);
  EXPECT_TRUE(manager->inputHandleIds.empty());
  // Idle handles in the pool do not count as input.
  EXPECT_FALSE(manager->HasInput());
  engine::GameObject* pooled = manager->instantiator->pool[0].get();
  ASSERT_NE(pooled, nullptr);
  EXPECT_EQ(pooled->GetComponent<InputHandleDeviceSource>()->inputId, InputHandleDeviceSource::kPooledId);
  EXPECT_EQ(pooled->parent()->name(), "Pool");
  EXPECT_FALSE(pooled->activeSelf());
}

TEST_F(InputManagerTest, TapIsPressedFromItsFirstFrameAndBackInThePoolWhenTheFingerIsGone) {
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 4, "position": )" + At(0, 0) +
         R"(}]}, {"frame": 5, "touches": []}]})");
  RunFrames(3);
  // The raw pointer is kept because id 4 no longer leads to the handle after its release, while
  // the object lives on in the pool.
  engine::GameObject* handle = HandleOf(4);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->parent(), managerObject);
  EXPECT_EQ(handle->GetComponent<InputHandleDeviceSource>()->ToString(), "Input 4");
  EXPECT_TRUE(StateOf<InputHandlePressedState>(4).IsPointerDown());
  EXPECT_TRUE(manager->IsPointerPressed());
  RunFrames(2);  // frame 5: the device lists the finger once more, as ended: still pressed
  EXPECT_TRUE(manager->IsPointerPressed());
  RunFrames(1);  // frame 6: gone from the device, released and returned in this frame
  EXPECT_TRUE(manager->inputHandleIds.empty());
  EXPECT_TRUE(manager->inputHandles.empty());
  EXPECT_FALSE(handle->activeSelf());
  EXPECT_EQ(handle->parent()->name(), "Pool");
  EXPECT_EQ(handle->GetComponent<InputHandleDeviceSource>()->inputId, InputHandleDeviceSource::kPooledId);
  // The flag is down again once the handle is pooled, so the next pointer does not receive one
  // still marked to go.
  EXPECT_FALSE(handle->GetComponent<InputHandleInstanceState>()->willBeDestroyed);
  // The release frame still carried the release events.
  EXPECT_EQ(ManagerEvents(), (std::vector<std::string>{"Up(-)", "Click(-)"}));
}

struct MouseCase {
  // Also used as the suffix of the test name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* name;
  InputManager::MouseMode mode;
  bool handleWithoutButton;
  bool handleWithButton;
};

class InputManagerMouseModes : public InputTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(InputManagerMouseModes, DecideWhenTheMouseHasAHandle) {
  const MouseCase& c = GetParam();
  manager->mouseMode = c.mode;
  // Touches are listed too: a present mouse takes the mouse branch, which ignores them.
  Script(R"({"touchSupported": true, "mousePresent": true, "frames": [
      {"frame": 1, "mouse": [10, 10], "touches": [{"id": 0, "position": [5, 5]}]},
      {"frame": 4, "mouse": [10, 10], "buttons": [0], "touches": [{"id": 0, "position": [5, 5]}]},
      {"frame": 6, "mouse": [10, 10]}]})");
  RunFrames(3);
  EXPECT_EQ(HandleOf(-1) != nullptr, c.handleWithoutButton);
  RunFrames(1);  // frame 4: button down
  EXPECT_EQ(HandleOf(-1) != nullptr, c.handleWithButton);
  if (c.handleWithButton) {
    EXPECT_TRUE(StateOf<InputHandlePressedState>(-1).IsPointerDown());
  }
  EXPECT_EQ(HandleOf(0), nullptr);
  RunFrames(2);  // frame 6: button up
  if (c.mode == InputManager::MouseMode::EnabledWhenPressed) {
    // Released in the first frame without the button: the release events came, the handle went.
    EXPECT_EQ(HandleOf(-1), nullptr);
    EXPECT_EQ(ManagerEvents(), (std::vector<std::string>{"Up(-)", "Click(-)"}));
  }
  // Holds for all three modes: after the release the mouse is back to its state without a button.
  EXPECT_EQ(HandleOf(-1) != nullptr, c.handleWithoutButton);
  EXPECT_EQ(HandleOf(0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, InputManagerMouseModes,
                         ::testing::Values(MouseCase{"Disabled", InputManager::MouseMode::Disabled, false, false},
                                           MouseCase{"Enabled", InputManager::MouseMode::Enabled, true, true},
                                           MouseCase{"WhenPressed", InputManager::MouseMode::EnabledWhenPressed, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputManagerTest, DisablingInputReleasesEveryHandleWithItsReleaseEvents) {
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": [100, 100]}, {"id": 1, "position": [200, 200]}]}]})");
  RunFrames(4);
  ASSERT_EQ(manager->inputHandleIds.size(), 2u);
  manager->enableInput = false;
  RunFrames(1);
  EXPECT_TRUE(manager->inputHandleIds.empty());
  EXPECT_EQ(ManagerEvents(), (std::vector<std::string>{"Up(-)", "Click(-)", "Up(-)", "Click(-)"}));
  RunFrames(3);
  EXPECT_TRUE(manager->inputHandleIds.empty());  // fingers still down, but input is off
  // The script entry still holds, so both fingers get handles again under the ids they had.
  manager->enableInput = true;
  RunFrames(1);
  EXPECT_EQ(manager->inputHandleIds, (std::vector<int>{0, 1}));
}

TEST_F(InputManagerTest, ResetReleasesAllAndRestoresTouchSettingsAndLayerMask) {
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": [100, 100]}]}]})");
  manager->layerMask = 0b1010;
  RunFrames(4);
  // Both values are moved away from their starting state so that the restore shows; layerMask
  // itself stays 0b1010.
  manager->touchSettings.maxTouchRadius = 3;
  manager->currentLayerMask = 1;
  // Reset restores the settings at once but leaves the handles to the next frame, which releases
  // them because of releaseAll.
  InputManagerUtils::Reset(*manager);
  EXPECT_EQ(manager->touchSettings.maxTouchRadius, 0);
  EXPECT_EQ(manager->currentLayerMask, 0b1010u);
  RunFrames(1);  // released; the finger still being down, it comes back as a new press next frame
  EXPECT_TRUE(manager->inputHandleIds.empty());
  // The request is spent in one frame; if it stayed set, the held finger could not keep a new
  // handle.
  EXPECT_FALSE(manager->releaseAll);
  RunFrames(1);
  ASSERT_NE(HandleOf(0), nullptr);
  EXPECT_TRUE(StateOf<InputHandlePressedState>(0).IsPointerDown());
  EXPECT_EQ(StateOf<InputHandleSelectionState>(0).layerMask, 0b1010u);
}

TEST_F(InputManagerTest, SixthPointerMakesASixthHandleObject) {
  std::string touches;
  // Doubled braces are literal braces in fmt. Pointer 2, for example, adds a comma and then {"id":
  // 2, "position": [200, 100]}.
  for (int i = 0; i < 6; ++i) touches += fmt::format("{}{{\"id\": {}, \"position\": [{}, 100]}}", i ? ", " : "", i, 100 * i);
  Script(R"({"frames": [{"frame": 3, "touches": [)" + touches + "]}]}");
  RunFrames(3);
  ASSERT_EQ(manager->inputHandleIds.size(), 6u);
  std::vector<std::string> names;
  for (int id : manager->inputHandleIds) names.push_back(HandleOf(id)->name());
  // Handles are numbered from 0, so the one made beyond the five pooled is number 5, while counter
  // holds how many were made.
  EXPECT_EQ(names.back(), "Input Handle 5");
  EXPECT_EQ(manager->instantiator->counter, 6);
}

TEST_F(InputManagerTest, SinglePointerQueriesFollowTheNewestHandle) {
  Disc("Under1", 2, 0);
  Script(R"({"frames": [{"frame": 3, "touches": [{"id": 0, "position": )" + At(-2, 1) + R"(}]},
      {"frame": 4, "touches": [{"id": 0, "position": )" + At(-2, 1) + R"(}, {"id": 1, "position": )" + At(2, 0) + R"(}]},
      {"frame": 6, "touches": [{"id": 0, "position": )" + At(-2, 1) + "}]}]}");
  RunFrames(4);
  // Finger 1 at (2, 0) came last, so the queries answer for it; firstInputHandle, too, returns the
  // newest handle and not the oldest.
  EXPECT_NEAR(manager->worldPos().x, 2, 1e-4);
  EXPECT_EQ(manager->CurrentPointerObject()->name(), "Under1");
  EXPECT_EQ(manager->firstInputHandle(), HandleOf(1));
  ASSERT_NE(manager->TouchedObjects(), nullptr);
  // The addresses match: the manager hands out the handle's own list, not a copy, so a caller
  // should not hold on to it after the handle is released.
  EXPECT_EQ(manager->TouchedObjects(), &StateOf<InputHandleTouchState>(1).touchedObjects);
  RunFrames(3);  // finger 1 ended at frame 6, gone at 7
  // With finger 1 gone the queries fall back to finger 0 at (-2, 1), where no object lies.
  EXPECT_NEAR(manager->worldPos().x, -2, 1e-4);
  EXPECT_NEAR(manager->worldPos().y, 1, 1e-4);
  EXPECT_EQ(manager->CurrentPointerObject(), nullptr);
}

}  // namespace
}  // namespace kestrune

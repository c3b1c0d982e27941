#include "scenes/restore/auto_reset.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/clock.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "engine/platform/log.h"
#include "framework/system/enable_disable_check.h"
#include "framework/ui_states/object_fsm.h"
#include "scenes/flow/startup_state.h"
#include "scenes/restore/restore_systems.h"
#include "tests/engine/ui/ui_elements.h"
#include "tests/input/input_test_fixture.h"

namespace kestrune {
namespace {

using testing::InputTest;

std::vector<testing::LibraryTypes> Types() {
  std::vector<testing::LibraryTypes> types = testing::InputTestTypes();
  types.push_back({&RegisterRestoreSystems, &RegisterRestoreComponents});
  return types;
}

// Frames of 1/8 s, so that eight of them are exactly the idle time of 1 s.
constexpr double kFrame = 0.125;

struct Span {
  int from = 0, to = 0;  // frames [from, to)
  bool Holds(int frame) const { return frame >= from && frame < to; }
};

struct ResetCase {
  const char* name;
  std::vector<Span> touches;  // a finger on the screen over these frames
  std::optional<Span> blocker;  // a BlockAutoReset enabled over these frames
  int reenableAt = -1;          // the AutoReset's object is switched off and on again before this frame
  float timeScale = 1;
  bool resets;  // in the ninth frame (1.125 s) after the last pressed one
};

void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class AutoResetTest : public InputTest, public ::testing::WithParamInterface<ResetCase> {
 protected:
  AutoResetTest() : InputTest(Types()) {}
  void TearDown() override {
    AutoResetStaticState::wasAutoResetting = false;
    engine::SceneManager::SetBuildList({});
    InputTest::TearDown();
  }

  // A scripted finger over the spans, at the screen's centre.
  void ScriptTouches(const std::vector<Span>& spans) {
    std::vector<std::string> frames;
    for (const Span& s : spans) {
      frames.push_back(fmt::format(R"({{"frame": {}, "touches": [{{"id": 1, "position": {}}}]}})", s.from, At(0, 0)));
      frames.push_back(fmt::format(R"({{"frame": {}, "touches": []}})", s.to));
    }
    Script(fmt::format(R"({{"frames": [{}]}})", fmt::join(frames, ", ")));
  }
};

TEST_P(AutoResetTest, FiresInTheFirstFrameIdleForLongerThanTheLimitAndReloadsTheBootScene) {
  const ResetCase& c = GetParam();
  engine::SceneManager::SetBuildList({"scenes/boot.json"});
  engine::Clock::SetTimeScale(c.timeScale);
  ScriptTouches(c.touches);
  engine::GameObject& resetObject = Make("AutoReset");
  AutoReset& reset = resetObject.AddComponent<AutoReset>();
  reset.autoResetTime = 1;
  resetObject.AddComponent<EnableDisableCheck>();
  engine::GameObject& blocker = Make("Blocker");
  blocker.AddComponent<BlockAutoReset>();
  blocker.SetActive(false);

  engine::LogCapture log;
  int lastPressed = -1, resetFrame = -1;
  for (int frame = 1; frame <= 120 && resetFrame < 0; ++frame) {
    blocker.SetActive(c.blocker && c.blocker->Holds(frame));
    if (frame == c.reenableAt) {
      resetObject.SetActive(false);
      resetObject.SetActive(true);
    }
    RunFrames(1, kFrame);
    // After a reset's frame the scene and these objects are gone: only statics are read then.
    if (AutoResetStaticState::wasAutoResetting) resetFrame = frame;
    else if (manager->IsPointerPressed()) lastPressed = frame;
  }
  if (!c.resets) {
    EXPECT_EQ(resetFrame, -1);
    return;
  }
  ASSERT_GT(lastPressed, 0) << "the script pressed nothing";
  EXPECT_EQ(resetFrame, lastPressed + 9);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Auto reset after 1 seconds..."));
  // Every scene was replaced by build index 0 at the end of that frame.
  ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "boot");
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
  EXPECT_EQ(FirstInstance<AutoReset>::Object(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Timelines, AutoResetTest,
    ::testing::Values(ResetCase{"NoInputEver", {}, std::nullopt, -1, 1, false},
                      ResetCase{"OneTap", {{3, 5}}, std::nullopt, -1, 1, true},
                      ResetCase{"TwoTapsCountFromTheSecond", {{3, 5}, {9, 11}}, std::nullopt, -1, 1, true},
                      ResetCase{"HeldFingerCountsEveryFrame", {{3, 40}}, std::nullopt, -1, 1, true},
                      ResetCase{"PausedGameStillResetsByRealTime", {{3, 5}}, std::nullopt, -1, 0, true},
                      ResetCase{"BlockerDisarmsUntilTheNextPress", {{3, 5}}, Span{6, 30}, -1, 1, false},
                      ResetCase{"PressAfterTheBlockerArmsAgain", {{3, 5}, {40, 42}}, Span{6, 30}, -1, 1, true},
                      ResetCase{"BlockerHeldForEver", {{3, 5}}, Span{1, 200}, -1, 1, false},
                      ResetCase{"ReenablingDisarms", {{3, 5}}, std::nullopt, 7, 1, false}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

// A child tapping through the menu every half second for 5 s: the game's handles see none of
// those presses (game input is off, or the control under the finger takes each one), yet each
// is input, so the reset waits for the idle time after the last of them.
class AutoResetFromUiPresses : public InputTest, public ::testing::WithParamInterface<const char*> {
 protected:
  AutoResetFromUiPresses() : InputTest(Types()) {}
  void TearDown() override {
    AutoResetStaticState::wasAutoResetting = false;
    engine::SceneManager::SetBuildList({});
    InputTest::TearDown();
  }
};

TEST_P(AutoResetFromUiPresses, EveryPressCountsAsInput) {
  engine::SceneManager::SetBuildList({"scenes/boot.json"});
  if (std::string(GetParam()) == "GameInputOff") {
    manager->enableInput = false;
  } else {
    engine::GameObject& canvas = testing::MakeCanvas(*scene, "Canvas");
    engine::GameObject& face = testing::Element(canvas, "Button", {0, 0}, {1280, 720});
    face.AddComponent<engine::Image>();
    face.AddComponent<engine::Button>();
  }
  // Taps of two frames, one every four frames (1/2 s), over frames 3 to 43.
  std::vector<std::string> frames;
  for (int from = 3; from < 43; from += 4) {
    frames.push_back(fmt::format(R"({{"frame": {}, "touches": [{{"id": 1, "position": {}}}]}})", from, At(0, 0)));
    frames.push_back(fmt::format(R"({{"frame": {}, "touches": []}})", from + 2));
  }
  Script(fmt::format(R"({{"frames": [{}]}})", fmt::join(frames, ", ")));
  engine::GameObject& resetObject = Make("AutoReset");
  resetObject.AddComponent<AutoReset>().autoResetTime = 1;

  int lastPressed = -1, resetFrame = -1;
  for (int frame = 1; frame <= 120; ++frame) {
    RunFrames(1, kFrame);
    // After the reset's frame the scene and these objects are gone.
    if (AutoResetStaticState::wasAutoResetting) {
      resetFrame = frame;
      break;
    }
    EXPECT_FALSE(manager->IsPointerPressed()) << "the game saw a press in frame " << frame;
    if (!engine::Input::device().touches().empty()) lastPressed = frame;
  }
  ASSERT_GT(lastPressed, 40) << "the script pressed nothing";
  EXPECT_EQ(resetFrame, lastPressed + 9);
}

INSTANTIATE_TEST_SUITE_P(Menu, AutoResetFromUiPresses, ::testing::Values("GameInputOff", "PressesOnAControl"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// With the user interface's loading state named, the reset asks for it in every frame it runs.
using AutoResetUi = testing::GameFixture;

TEST_F(AutoResetUi, AsksForTheLoadingStateInEveryFrameWhileItResets) {
  ChangeUIStateWhenAutoResetting::Sys change;
  engine::GameObject& resetObject = Make("AutoReset");
  AutoReset& reset = resetObject.AddComponent<AutoReset>();
  ChangeUIStateWhenAutoResetting& toLoading = resetObject.AddComponent<ChangeUIStateWhenAutoResetting>();
  engine::GameObject& machineObject = Make("UI");
  ObjectFSM& machine = machineObject.AddComponent<ObjectFSM>();
  engine::GameObject& loading = Make("Loading");
  loading.AddComponent<ObjectFSMState>().fsmObject = &machineObject;

  toLoading.uiLoadingState = &loading;
  change.OnUpdate();
  EXPECT_EQ(machine.targetState.get(), nullptr);  // not resetting yet
  reset.isResetting = true;
  change.OnUpdate();
  EXPECT_EQ(machine.targetState.get(), &loading);

  toLoading.uiLoadingState = nullptr;
  EXPECT_THROW(change.OnUpdate(), std::runtime_error);
}

}  // namespace
}  // namespace kestrune

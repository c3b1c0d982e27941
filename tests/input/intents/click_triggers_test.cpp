/*
 * Tests the systems that turn a key, a typed key sequence or a long multi-finger hold into a click
 * on a ButtonClickState. Each test scripts the input device, makes a button with one trigger
 * component and steps through frames, calling the system's OnUpdate by hand after each one. Most
 * expectations are lists of the frames in which a click appeared, counted from 1 like the frames
 * of the scripts.
 */
#include "input/intents/click_triggers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/scripted_input_device.h"
#include "engine/loop/clock.h"
#include "engine/platform/device.h"
#include "engine/ui/widgets/raycast_target.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "input/intents/button_click_state.h"
#include "tests/input/input_test_fixture.h"

namespace kestrune::testing {
namespace {

using engine::KeyCode;

// Runs one trigger system by hand after each frame, with no game running, so the one-frame
// click can be read before anything clears it.
class ClickTriggersTest : public GameFixture {
 protected:
  ClickTriggersTest() : GameFixture(InputTestTypes()) {}
  // Platform, time scale and input device are static state that the tests change, so they are put
  // back here for whichever test runs next.
  void TearDown() override {
    engine::Device::info().platform = engine::RuntimePlatform::LinuxPlayer;
    engine::Clock::SetTimeScale(1);
    engine::Input::SetDevice(
        std::make_unique<engine::ScriptedInputDevice>(true, false, std::vector<engine::ScriptedInputDevice::Entry>{}));
    GameFixture::TearDown();
  }

  // One entry per frame from frame 1, each a list of key names typed in it.
  static void ScriptKeys(const std::vector<std::vector<std::string>>& frames) {
    nlohmann::json entries = nlohmann::json::array();
    // The position in the list sets the frame: {{}, {"Space"}, {}} gives entries for frames 1, 2
    // and 3, with a key in frame 2 alone.
    for (std::size_t i = 0; i < frames.size(); ++i)
      entries.push_back({{"frame", i + 1}, {"keys", frames[i]}});
    engine::Input::SetDevice(engine::ScriptedInputDevice::FromJson({{"frames", entries}}, "test"));
  }

  // Runs the frames, each followed by the system; the frames in which it clicked, from 1.
  std::vector<int> ClickFrames(UpdateSystem& system, int frames, double delta = 1.0 / 60.0) {
    std::vector<int> clicked;
    for (int frame = 1; frame <= frames; ++frame) {
      // The frame has to run first, since it brings in the scripted input that the system then
      // reads.
      RunFrames(1, delta);
      system.OnUpdate();
      if (click->clicked) clicked.push_back(frame);
      // Nothing else clears the flag here; left set, one click would be reported again in every
      // later frame.
      click->clicked = false;
    }
    return clicked;
  }

  // Also points `click` at the new button's state, which ClickFrames reads, so a button must be
  // made before ClickFrames is called.
  engine::GameObject& Button() {
    engine::GameObject& o = Make("Button");
    click = &o.AddComponent<ButtonClickState>();
    return o;
  }

  ButtonClickState* click = nullptr;
};

TEST_F(ClickTriggersTest, KeyboardClicksOnItsKeyUnlessBlocked) {
  // None means that the button has no Selectable at all, which lets clicks through just as an
  // interactable one does.
  enum class Face { None, Interactable, NotInteractable };
  const struct {
    const char* name;
    KeyCode key;
    const char* pressed;
    Face face;
    engine::RuntimePlatform platform;
    bool blockEscape;
    bool clicks;
  } cases[] = {
      {"space, no button", KeyCode::Space, "Space", Face::None, engine::RuntimePlatform::LinuxPlayer, false, true},
      {"space, interactable", KeyCode::Space, "Space", Face::Interactable, engine::RuntimePlatform::LinuxPlayer, false, true},
      {"space, not interactable", KeyCode::Space, "Space", Face::NotInteractable, engine::RuntimePlatform::LinuxPlayer, false, false},
      {"another key", KeyCode::Return, "Space", Face::None, engine::RuntimePlatform::LinuxPlayer, false, false},
      {"escape", KeyCode::Escape, "Escape", Face::None, engine::RuntimePlatform::LinuxPlayer, false, true},
      {"escape blocked", KeyCode::Escape, "Escape", Face::None, engine::RuntimePlatform::LinuxPlayer, true, false},
      {"escape on the web", KeyCode::Escape, "Escape", Face::None, engine::RuntimePlatform::WebGLPlayer, false, false},
      {"blocking leaves other keys", KeyCode::Space, "Space", Face::None, engine::RuntimePlatform::WebGLPlayer, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    scene = &engine::SceneManager::CreateScene("test");
    scene->SetRunning(true);
    // Set for every row, so that a row does not inherit the web platform from the one before. The
    // last row combines that platform with blockEscape to show that both hold back Escape alone.
    engine::Device::info().platform = c.platform;
    Make("Tick").AddComponent<FrameTickManager>().blockEscape = c.blockEscape;
    engine::GameObject& button = Button();
    button.AddComponent<ClickButtonWithKeyboard>().key = c.key;
    if (c.face != Face::None) button.AddComponent<engine::Selectable>().interactable = c.face == Face::Interactable;
    // The key is typed in frame 2 only; the empty frames around it would expose a click that comes
    // early or is repeated.
    ScriptKeys({{}, {c.pressed}, {}});
    ClickButtonWithKeyboard::Sys system;
    EXPECT_EQ(ClickFrames(system, 3), c.clicks ? std::vector<int>{2} : std::vector<int>{});
  }
}

TEST_F(ClickTriggersTest, KeySequenceClicksWhenTypedWholeInARow) {
  const struct {
    std::vector<std::vector<std::string>> keys;
    std::vector<int> clicks;
  } cases[] = {
      {{{"A"}, {"B"}, {"C"}}, {3}},
      {{{"A"}, {}, {"B"}, {}, {"C"}}, {5}},                    // frames without keys keep the progress
      {{{"A"}, {"X"}, {"B"}, {"C"}}, {}},                      // a wrong key starts over
      {{{"A"}, {"X"}, {"A"}, {"B"}, {"C"}}, {5}},
      {{{"A"}, {"A"}, {"B"}, {"C"}}, {}},                      // the first key twice resets too
      {{{"A"}, {"B"}, {"C"}, {"A"}, {"B"}, {"C"}}, {3, 6}},
  };
  // In the row A, A, B, C the second A is wrong for the second place: it clears the progress and
  // does not count as a new start, so B and C lead nowhere. After a full sequence the progress
  // begins anew, which gives clicks in frames 3 and 6 of the last row.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    ResetAll();
    scene = &engine::SceneManager::CreateScene("test");
    scene->SetRunning(true);
    // The mixed case is deliberate: the letters stand for the keys A, B and C whichever way they
    // are written.
    Button().AddComponent<ClickButtonDebugKeySequence>().sequence = "aBc";
    ScriptKeys(c.keys);
    ClickButtonDebugKeySequence::Sys system;
    // Only as many frames run as the script has, so the click must come in the very frame of the
    // last key.
    EXPECT_EQ(ClickFrames(system, static_cast<int>(c.keys.size())), c.clicks);
  }
}

TEST_F(ClickTriggersTest, KeySequenceNamingNoKeyFailsOnceAndStaysUnusable) {
  for (const char* sequence : {"ab1", ""}) {
    SCOPED_TRACE(sequence);
    ResetAll();
    scene = &engine::SceneManager::CreateScene("test");
    scene->SetRunning(true);
    auto& trigger = Button().AddComponent<ClickButtonDebugKeySequence>();
    trigger.sequence = sequence;
    // If the valid start of "ab1" were kept as a sequence of its own, these keys would complete it
    // in frame 2.
    ScriptKeys({{"A"}, {"B"}, {"Alpha1"}});
    ClickButtonDebugKeySequence::Sys system;
    RunFrames(1);
    // The text is turned into keys in the system's update, so setting a bad sequence does not
    // throw, but the first update does.
    EXPECT_THROW(system.OnUpdate(), std::runtime_error);
    EXPECT_TRUE(trigger.sequenceKeys.empty()) << "no partial sequence";
    for (int frame = 2; frame <= 3; ++frame) {
      RunFrames(1);
      // The same system and trigger are used again: the failure must be remembered, or each frame
      // would throw anew.
      EXPECT_NO_THROW(system.OnUpdate());
      EXPECT_FALSE(click->clicked);
    }
  }
}

TEST_F(ClickTriggersTest, MultiFingerHoldClicksOncePerHoldOfUnscaledTime) {
  // Frames of a quarter second at a time scale of 0.1: the hold counts unscaled seconds.
  auto fingers = [](int count) {
    nlohmann::json touches = nlohmann::json::array();
    // Ids count up from 0, so going from three fingers to two lifts id 2 and leaves 0 and 1 down.
    for (int id = 0; id < count; ++id) touches.push_back({{"id", id}, {"position", {100 * id, 100}}});
    return touches;
  };
  // An entry stays in force until the next one, so the three fingers listed at frame 1 remain down
  // up to frame 24.
  nlohmann::json frames = nlohmann::json::array({
      {{"frame", 1}, {"touches", fingers(3)}},   // 5 s held at frame 20, then held on
      {{"frame", 25}, {"touches", fingers(2)}},  // a finger lifted (listed once more as ended)
      {{"frame", 27}, {"touches", fingers(3)}},  // down again: 5 s more at frame 46
      {{"frame", 35}, {"touches", fingers(4)}},  // a fourth finger changes nothing
  });
  engine::Input::SetDevice(engine::ScriptedInputDevice::FromJson({{"frames", frames}}, "test"));
  auto& trigger = Button().AddComponent<TouchDebugInput>();
  // The 50 frames make 12.5 unscaled seconds but only 1.25 scaled ones, so a hold counted in
  // scaled time would never reach 5 s.
  engine::Clock::SetTimeScale(0.1f);
  TouchDebugInput::Sys system;
  // Twenty frames of 0.25 s make 5 s: frames 1 to 20, then 27 to 46 after the break. Holding on
  // through frames 21 to 24 adds no click.
  EXPECT_EQ(ClickFrames(system, 50, 0.25), (std::vector<int>{20, 46}));
  EXPECT_TRUE(trigger.isPressed);
  // Frames 27 to 50 are 24 quarter seconds, 6 s: the time runs on after the click and covers the
  // latest hold alone.
  EXPECT_FLOAT_EQ(trigger.currentPressTime, 6);
}

}  // namespace
}  // namespace kestrune::testing

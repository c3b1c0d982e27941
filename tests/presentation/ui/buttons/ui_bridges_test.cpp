/*
 * Plays scripted touches through the running user interface and checks which of them the bridge
 * components turn into a click. A bridge hears its control and sets the clicked flag of a
 * ButtonClickState; UIButton_ToggleObjectActive acts on that flag and flips the active state of a
 * target object, so the tests read the target to learn whether a click arrived. The click and
 * press bridges show their effect one frame after the release or the landing, which is why several
 * tests count frames. The rest covers the errors logged for incomplete set-ups and which objects a
 * touch can hit.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/render/screen_overlay.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/events/ui_raycaster.h"
#include "input/handles/input_handle_pipeline.h"
#include "presentation/ui/buttons/ui_button_clicked_event.h"
#include "presentation/ui/buttons/ui_button_pressed_event.h"
#include "presentation/ui/buttons/ui_button_toggle_object_active.h"
#include "presentation/ui/buttons/ui_button_touched_event.h"
#include "presentation/ui/toggles/ui_toggle_clicked_event.h"
#include "presentation/ui/buttons/ui_touchable.h"
#include "tests/presentation/ui/ui_test_fixture.h"

namespace kestrune::testing {
namespace {

class UIBridgesTest : public UITest {
 protected:
  // A control whose click switches a target object; the target starts active.
  engine::GameObject& Switcher(const std::string& name) {
    // Control brings the ButtonClickState that connects bridge and switch. The caller adds the
    // Button or Toggle first and the bridge second, because a bridge reports a missing control as
    // soon as it is added.
    engine::GameObject& o = Control(name);
    target = &Make("Target");
    o.AddComponent<UIButton_ToggleObjectActive>().targetObject = target;
    return o;
  }
  // Belongs to the latest Switcher call. The next call overwrites the pointer, so a looping test
  // destroys the old target before its next round.
  engine::GameObject* target = nullptr;
};

// The kinds differ in where the press has to start: {20, 120} begins beside the control and gives
// a clicked bridge nothing, while {20, 60, 120} clicks a touched bridge once the finger reaches
// the control.
TEST_F(UIBridgesTest, EachBridgeClicksForItsKindOfTouch) {
  enum class Bridge { Clicked, Touched, Toggle };
  const struct {
    const char* name;
    Bridge bridge;
    std::vector<int> xs;  // the control spans x 100..150
    bool clicks;
  } cases[] = {
      {"button tapped", Bridge::Clicked, {120, 120}, true},
      {"button: press slides off", Bridge::Clicked, {120, 170}, false},
      {"button: press slides on", Bridge::Clicked, {20, 120}, false},
      {"touched: press", Bridge::Touched, {120, 120}, true},
      {"touched: press held long", Bridge::Touched, {120, 120, 120, 120, 120}, true},
      {"touched: press slides on", Bridge::Touched, {20, 60, 120}, true},
      {"touched: a press beside it", Bridge::Touched, {20, 20}, false},
      {"toggle tapped", Bridge::Toggle, {130, 130}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& o = Switcher("Control");
    switch (c.bridge) {
      case Bridge::Clicked:
        o.AddComponent<engine::Button>();
        o.AddComponent<UIButtonClickedEvent>();
        break;
      case Bridge::Touched:
        o.AddComponent<engine::Button>();
        o.AddComponent<UIButtonTouchedEvent>();
        break;
      case Bridge::Toggle:
        o.AddComponent<engine::Toggle>();
        o.AddComponent<UIToggleClickedEvent>();
        break;
    }
    Touches(c.xs);
    // The target flips on each click, so a second click, for instance from a press held over five
    // frames, would make it active again and fail here.
    EXPECT_EQ(!target->activeSelf(), c.clicks) << "one click switches the target once";
    // Both go before the next case, whose control lies in the same place and would otherwise share
    // the touches with this one.
    engine::DestroyImmediate(o);
    engine::DestroyImmediate(*target);
  }
}

// Disabling has to undo two things: the listener on the button, and a click already flagged but
// not yet acted on.
TEST_F(UIBridgesTest, ADisabledBridgeDropsItsClickAndStopsListening) {
  engine::GameObject& o = Switcher("Button");
  auto& button = o.AddComponent<engine::Button>();
  auto& bridge = o.AddComponent<UIButtonClickedEvent>();
  EXPECT_EQ(button.onClick.listenerCount(), 1);
  EXPECT_NE(bridge.HandleUIActionDelegate, 0);
  // The release frame clicks; the bridge is switched off before the frame that would act.
  Touches({120});
  ASSERT_FALSE(target->activeSelf());
  nlohmann::json frames = {{{"frame", engine::Clock::frameCount() + 1}, {"touches", {{{"id", 0}, {"position", {120, 25}}}}}},
                           {{"frame", engine::Clock::frameCount() + 2}, {"touches", nlohmann::json::array()}}};
  // Scripted by hand instead of through Touches, which runs on until the click has acted; here the
  // run must stop right after the release frame, with the flag still set.
  engine::Input::SetDevice(engine::ScriptedInputDevice::FromJson({{"frames", frames}}, "test"));
  RunFrames(2);
  ASSERT_TRUE(o.GetComponent<ButtonClickState>()->clicked);
  bridge.SetEnabled(false);
  EXPECT_FALSE(o.GetComponent<ButtonClickState>()->clicked);
  EXPECT_EQ(button.onClick.listenerCount(), 0);
  EXPECT_EQ(bridge.HandleUIActionDelegate, 0);
  // This is the frame in which the flagged click would have switched the target back to active.
  RunFrames(1);
  EXPECT_FALSE(target->activeSelf()) << "the dropped click did nothing";
  Touches({120});
  EXPECT_FALSE(target->activeSelf()) << "not listening while disabled";
  bridge.SetEnabled(true);
  Touches({120});
  EXPECT_TRUE(target->activeSelf());
  // Still one listener after disabling and enabling; a leftover one would make it two.
  EXPECT_EQ(button.onClick.listenerCount(), 1);
}

TEST_F(UIBridgesTest, ABridgeWithoutItsControlOrClickStateSaysSo) {
  engine::LogCapture log;
  engine::GameObject& lonely = Make("Lonely");
  lonely.AddComponent<UIButtonClickedEvent>();
  lonely.AddComponent<UIToggleClickedEvent>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIButtonClickedEvent on 'Lonely' has no Button"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIToggleClickedEvent on 'Lonely' has no Toggle"));
  engine::GameObject& o = Control("NoState");
  // Removed before the bridge is added, so the button is found and only the click state is
  // missing.
  engine::DestroyImmediate(*o.GetComponent<ButtonClickState>());
  o.AddComponent<engine::Button>();
  o.AddComponent<UIButtonClickedEvent>();
  Touches({120});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIButtonClickedEvent on 'NoState' has no ButtonClickState"));
}

// A button that acts on its release and also carries a press bridge naming a clicker of its own
// (as the menu's buttons name the pip): the clicker answers the landing, the button the release.
TEST_F(UIBridgesTest, APressBridgeClicksItsTargetAsTheFingerLandsOncePerPress) {
  // In the two quick taps the finger lands in frames 0 and 4, so the clicker acts in 1 and 5; it
  // is gone in frames 2 and 6, so the button acts in 3 and 7.
  const struct {
    const char* name;
    std::vector<int> xs;       // one finger per frame (-1: none); the control spans x 100..150
    std::vector<int> pipped;   // frames (0 = the first of xs) in which the clicker acts
    std::vector<int> clicked;  // frames in which the button acts
  } cases[] = {
      {"a tap", {120, 120, 120}, {1}, {4}},
      {"a long press", {120, 120, 120, 120, 120, 120, 120, 120}, {1}, {9}},
      {"two quick taps", {120, 120, -1, -1, 120, 120}, {1, 5}, {3, 7}},
      {"a press that slides off", {120, 170, 170}, {1}, {}},
      {"a press that slides on", {20, 60, 120, 120}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& o = Switcher("Button");
    o.AddComponent<engine::Button>();
    o.AddComponent<UIButtonClickedEvent>();
    engine::GameObject& clicker = Make("Clicker");
    // A click state of its own keeps the press apart from the button's release: the pip follows
    // this flag, the target the one on the button.
    clicker.AddComponent<ButtonClickState>();
    engine::GameObject& pip = Make("Pip");
    clicker.AddComponent<UIButton_ToggleObjectActive>().targetObject = &pip;
    o.AddComponent<UIButtonPressedEvent>().clickStateObject = &clicker;

    nlohmann::json frames = nlohmann::json::array();
    // The script uses absolute frame numbers; starting at the next frame makes index 0 the first
    // RunFrames(1) below.
    const std::int64_t first = engine::Clock::frameCount() + 1;
    // Runs one step past the end of xs to add a frame without touches, which releases a finger
    // still down.
    for (std::size_t i = 0; i <= c.xs.size(); ++i) {
      nlohmann::json touches = nlohmann::json::array();
      if (i < c.xs.size() && c.xs[i] >= 0) touches.push_back({{"id", 0}, {"position", {c.xs[i], 25}}});
      frames.push_back({{"frame", first + static_cast<std::int64_t>(i)}, {"touches", touches}});
    }
    engine::Input::SetDevice(engine::ScriptedInputDevice::FromJson({{"frames", frames}}, "test"));
    std::vector<int> pipped, clicked;
    bool pipActive = pip.activeSelf(), targetActive = target->activeSelf();
    // With the release in frame xs.size(), the button acts one frame later; the third extra frame
    // would show a repeated action.
    for (int i = 0; i < static_cast<int>(c.xs.size()) + 3; ++i) {
      RunFrames(1);
      // A change against the frame before counts as one action, whichever way the pip was
      // switched.
      if (pip.activeSelf() != pipActive) pipped.push_back(i);
      if (target->activeSelf() != targetActive) clicked.push_back(i);
      pipActive = pip.activeSelf();
      targetActive = target->activeSelf();
    }
    EXPECT_EQ(pipped, c.pipped) << "the clicker acts in the frame after each landing, once per press";
    EXPECT_EQ(clicked, c.clicked) << "the button acts in the frame after each release on it";
    for (engine::GameObject* made : {&o, &clicker, &pip, target}) engine::DestroyImmediate(*made);
  }
}

TEST_F(UIBridgesTest, APressBridgeWithoutAClickStateToClickSaysSo) {
  engine::LogCapture log;
  // No Button is added: the press bridge hears the finger without one.
  engine::GameObject& o = Control("Dot");
  auto& bridge = o.AddComponent<UIButtonPressedEvent>();
  Touches({120});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIButtonPressedEvent on 'Dot': clickStateObject is none"));
  bridge.clickStateObject = &Make("Bare");
  Touches({120});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "clickStateObject 'Bare' has no ButtonClickState"));
}

TEST_F(UIBridgesTest, TouchableDrawsNothingAndTakesEveryTouchInItsRectangle) {
  engine::GameObject& o = Switcher("Button");
  o.AddComponent<engine::Button>();
  o.AddComponent<UIButtonClickedEvent>();
  // A later sibling over the whole canvas.
  engine::GameObject& cover = engine::GameObject::Create("Cover", *canvas);
  auto& rect = cover.AddComponent<engine::RectTransform>();
  // Anchors in opposite corners with no extra size stretch the cover over the whole canvas, so it
  // also lies over the button at x 120.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  cover.AddComponent<UITouchable>();
  std::vector<engine::UIRaycastResult> hits;
  engine::UIRaycaster::RaycastAll({120, 25}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject, &cover);
  Touches({120, 120});
  EXPECT_TRUE(target->activeSelf()) << "the button under the cover heard nothing";
  // The button's own image would put indices into the overlay; with it gone, what remains is the
  // cover.
  engine::DestroyImmediate(o);
  engine::ScreenOverlay overlay;
  engine::CanvasDrawing::BuildOverlay(overlay);
  EXPECT_TRUE(overlay.indices().empty());
}

// The game's input lets a touch through unless an interactable control is under it.
TEST_F(UIBridgesTest, OnlyInteractableControlsKeepTouchesFromTheGame) {
  engine::GameObject& o = Control("Button");
  auto& button = o.AddComponent<engine::Button>();
  EXPECT_TRUE(PointerUtils::IsSelectableUIElementAtScreenPos({120, 25}));
  EXPECT_FALSE(PointerUtils::IsSelectableUIElementAtScreenPos({20, 25}));
  // The button stays in place and can still be hit, but no longer holds the touch back from the
  // game.
  button.interactable = false;
  EXPECT_FALSE(PointerUtils::IsSelectableUIElementAtScreenPos({120, 25}));
  engine::DestroyImmediate(button);
  o.AddComponent<engine::Toggle>();
  EXPECT_TRUE(PointerUtils::IsSelectableUIElementAtScreenPos({120, 25}));
  engine::DestroyImmediate(o);
  engine::GameObject& area = Control("Area");
  // Without the image, the UITouchable is what the touch meets, so the result depends on it alone.
  engine::DestroyImmediate(*area.GetComponent<engine::Image>());
  area.AddComponent<UITouchable>();
  EXPECT_FALSE(PointerUtils::IsSelectableUIElementAtScreenPos({120, 25})) << "a touch area is no control";
}

}  // namespace
}  // namespace kestrune::testing

/*
 * Drives user-interface actions on buttons and toggles through whole frames and checks their
 * effect on objects, settings, the settings store and opened links. A button action waits for a
 * click, which holds for one frame, while a toggle's link to its target or setting is renewed
 * frame by frame. Settings changed during a frame reach the store at its end, so the tests run
 * frames before they look there.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_item.h"
#include "framework/settings/game_settings_item_bool.h"
#include "framework/settings/game_settings_item_int.h"
#include "framework/settings/game_settings_item_string.h"
#include "presentation/ui/buttons/ui_button_reset_all.h"
#include "presentation/ui/buttons/ui_button_set_progress.h"
#include "presentation/ui/buttons/ui_button_toggle_object_active.h"
#include "presentation/ui/buttons/ui_button_web_link.h"
#include "presentation/ui/toggles/ui_toggle_clicked_event.h"
#include "presentation/ui/toggles/ui_toggle_set_object_active.h"
#include "presentation/ui/toggles/ui_toggle_settings.h"
#include "tests/presentation/ui/ui_test_fixture.h"

namespace kestrune::testing {
namespace {

// Adds settings to the shared fixture, which supplies the controls, clicks, store and list of
// opened links used below.
class UIActionsTest : public UITest {
 protected:
  // V has to be named in the call because it cannot be deduced from decltype(V::defaultValue). In
  // return, literals convert to the field's type. The key serves as both the object's name and its
  // name in the store.
  template <class V>
  engine::GameObject& Setting(const std::string& key, decltype(V::defaultValue) defaultValue) {
    engine::GameObject& object = Make(key);
    object.AddComponent<GameSettingsItem>().prefsName = key;
    object.AddComponent<V>().defaultValue = defaultValue;
    return object;
  }
};

TEST_F(UIActionsTest, ToggleKeepsItsTargetActiveWhileOn) {
  engine::GameObject& o = Control("Toggle");
  auto& toggle = o.AddComponent<engine::Toggle>();
  engine::GameObject& target = Make("Target");
  o.AddComponent<UIToggle_SetObjectActive>().targetObject = &target;
  // The target starts active, so the first value, false, already requires a change.
  for (const bool on : {false, true, false}) {
    // No change event is raised, so the target can follow only if the toggle's state is read in
    // the frame.
    toggle.SetIsOnWithoutNotify(on);
    RunFrames(1);
    EXPECT_EQ(target.activeSelf(), on);
  }
  // Switched elsewhere, the toggle wins again in the next frame.
  target.SetActive(true);
  RunFrames(1);
  EXPECT_FALSE(target.activeSelf());
}

TEST_F(UIActionsTest, SettingToggleFlipsTheSettingAndShowsItsValue) {
  engine::GameObject& sound = Setting<GameSettingsItemBool>("sound", true);
  engine::GameObject& o = Control("Toggle");
  auto& toggle = o.AddComponent<engine::Toggle>();
  // Starts opposite to the setting's default of true, so the next frame has something to correct.
  toggle.SetIsOnWithoutNotify(false);
  o.AddComponent<UIToggleClickedEvent>();
  o.AddComponent<UIToggle_Settings>().targetObject = &sound;
  RunFrames(1);
  EXPECT_TRUE(toggle.isOn()) << "the toggle shows the setting";
  EXPECT_TRUE(GameSettingsUtils::GetBool(&sound)) << "showing the value is no click";
  // A tap: the toggle flips itself off, and the setting follows it.
  Touches({120});
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(GameSettingsUtils::GetBool(&sound));
  // The fallback of -1 tells a missing key from a stored false, which is 0.
  EXPECT_EQ(store().GetInt("sound", -1), 0) << "stored at the end of the frame";
  // A change from elsewhere shows in the next frame; the value change that raises is not acted on.
  GameSettingsUtils::SetBool(&sound, true);
  RunFrames(2);
  EXPECT_TRUE(toggle.isOn());
  // Had the toggle's own change been taken for a click, the setting would have flipped back to
  // false.
  EXPECT_TRUE(GameSettingsUtils::GetBool(&sound));
}

TEST_F(UIActionsTest, ButtonsActOnlyInTheFrameOfTheirClick) {
  engine::GameObject& progress = Setting<GameSettingsItemInt>("progress", 0);
  Make("Settings").AddComponent<GameSettings>().progress = &progress;
  engine::GameObject& target = Make("Target");
  engine::GameObject& o = Control("Button");
  o.AddComponent<UIButton_SetProgress>().progress = 4;
  o.AddComponent<UIButton_ToggleObjectActive>().targetObject = &target;
  o.AddComponent<UIButton_WebLink>();
  // Frames without a click come first, to show that adding the actions does not trigger them.
  RunFrames(2);
  EXPECT_EQ(GameSettingsUtils::GetInt(&progress), 0);
  EXPECT_TRUE(target.activeSelf());
  EXPECT_TRUE(opened.empty());
  ClickAndRun(o);  // every action on the object acts on the one click
  EXPECT_EQ(GameSettingsUtils::GetInt(&progress), 4);
  EXPECT_EQ(store().GetInt("progress", -1), 4);
  EXPECT_FALSE(target.activeSelf());
  // The link's url was not set, so its default opens, and exactly once for the one click.
  EXPECT_EQ(opened, (std::vector<std::string>{UIButton_WebLink::kDefaultUrl}));
  // A click flag left set would switch the target on again in this frame.
  RunFrames(1);
  EXPECT_FALSE(target.activeSelf()) << "the flag was cleared at the end of the click's frame";
  ClickAndRun(o);
  EXPECT_TRUE(target.activeSelf());
}

TEST_F(UIActionsTest, WebLinkOpensOnlyHttpAddresses) {
  const struct {
    const char* url;
    bool opens;
  } cases[] = {{"https://kestrune.example/help?x=1", true},
               {"http://localhost:8080/", true},
               {"ftp://kestrune.example/", false},
               {"javascript:alert(1)", false},
               {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // The list belongs to the fixture and would otherwise still hold the address from an earlier
    // case.
    opened.clear();
    engine::GameObject& o = Control("Link");
    o.AddComponent<UIButton_WebLink>().url = c.url;
    // Created anew for each case, so a refused address must log exactly one error of its own.
    engine::LogCapture log;
    ClickAndRun(o);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), c.opens ? 0 : 1);
    // Removes the control so that each case has one link in the scene.
    engine::DestroyImmediate(o);
  }
}

TEST_F(UIActionsTest, ResetAllEmptiesTheStoreAndSettingsReadTheirDefaults) {
  store().SetInt("progress", 3);
  store().SetString("language", "Deutsch");
  // No setting uses this key, so its removal shows that the whole store is emptied and not just
  // the keys of known settings.
  store().SetString("unknown", "kept by nobody");
  engine::GameObject& progress = Setting<GameSettingsItemInt>("progress", 0);
  engine::GameObject& language = Setting<GameSettingsItemString>("language", "English");
  engine::GameObject& sound = Setting<GameSettingsItemBool>("sound", true);
  engine::GameObject& o = Control("Reset");
  o.AddComponent<UIButton_ResetAll>();
  RunFrames(1);
  // Confirms that the stored values were taken over; without that, reading the defaults after the
  // reset would show nothing.
  ASSERT_EQ(GameSettingsUtils::GetInt(&progress), 3);
  ASSERT_EQ(GameSettingsUtils::GetString(&language), "Deutsch");
  // A change waiting to be written in the click's frame is not written.
  GameSettingsUtils::SetBool(&sound, false);
  ClickAndRun(o);
  // "sound" was changed but not yet stored when the click came. Had that change been written after
  // the reset, its key would be back here.
  for (const char* key : {"progress", "language", "unknown", "sound"}) EXPECT_FALSE(store().HasKey(key)) << key;
  RunFrames(1);
  EXPECT_EQ(GameSettingsUtils::GetInt(&progress), 0);
  EXPECT_EQ(GameSettingsUtils::GetString(&language), "English");
  EXPECT_TRUE(GameSettingsUtils::GetBool(&sound));
  // Falling back to a default must not write it to the store, so the keys stay absent after
  // another frame.
  for (const char* key : {"progress", "language", "sound"}) EXPECT_FALSE(store().HasKey(key)) << key;
}

TEST_F(UIActionsTest, AMissingTargetIsLoggedNamingTheActionAndField) {
  engine::GameObject& o = Control("Broken");
  o.AddComponent<UIButton_ToggleObjectActive>();
  o.AddComponent<engine::Toggle>();
  o.AddComponent<UIToggle_SetObjectActive>();
  // This action finds its setting through a GameSettings component, and none is made in this test,
  // so its error names that instead of a field.
  o.AddComponent<UIButton_SetProgress>();
  engine::LogCapture log;
  // One click reaches both button actions, and the toggle action reports in the same run because
  // it works without a click. One action's missing target must not keep the others from reporting
  // theirs.
  ClickAndRun(o);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIButton_ToggleObjectActive on 'Broken' has no targetObject"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIToggle_SetObjectActive on 'Broken' has no targetObject"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no GameSettings"));
}

}  // namespace
}  // namespace kestrune::testing

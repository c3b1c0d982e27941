/*
 * Checks that a click on a language button changes the current language, the shown text and the
 * stored setting together, or none of them. The button takes the code from the Language beside it;
 * the localization, the label and the settings item then follow within the same frame, and later
 * frames read the language back from the setting.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_item.h"
#include "framework/settings/game_settings_item_string.h"
#include "presentation/localization/language.h"
#include "presentation/localization/localization.h"
#include "presentation/localization/localized_text.h"
#include "presentation/ui/buttons/ui_button_select_language.h"
#include "tests/presentation/ui/ui_test_fixture.h"

namespace kestrune::testing {
namespace {

class UIButtonSelectLanguageTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    setting = &Make("Language");
    // The key under which the tests look up the stored language.
    setting->AddComponent<GameSettingsItem>().prefsName = "language";
    setting->AddComponent<GameSettingsItemString>();
    Make("Settings").AddComponent<GameSettings>().language = setting;
    engine::GameObject& o = Make("Localization");
    localization = &o.AddComponent<Localization>();
    localization->data = engine::Resources::Load<LocalizationData>("localization/localization.json");
    o.AddComponent<LocalizationLanguageFromSettings>();
    engine::GameObject& label = Make("Label");
    label.AddComponent<Language>();
    label.AddComponent<LanguageFromCurrent>();
    text = &label.AddComponent<LocalizedText>();
    // This key reads "Meadow" in English and "Wiese" in German, so the text shows which table is
    // in use.
    text->key = "level_meadow";
  }

  engine::GameObject& LanguageButton(const std::string& code) {
    engine::GameObject& button = Control("Button " + code);
    button.AddComponent<Language>().language = code;
    button.AddComponent<UIButtonSelectLanguage>();
    return button;
  }

  engine::GameObject* setting = nullptr;
  Localization* localization = nullptr;
  LocalizedText* text = nullptr;
};

TEST_F(UIButtonSelectLanguageTest, AClickSwitchesEveryTextInItsFrameAndStoresTheLanguage) {
  engine::GameObject& german = LanguageButton("de");
  RunFrames(2);
  EXPECT_EQ(text->localizedText, "Meadow");
  ClickAndRun(german);
  EXPECT_EQ(localization->currentLanguage, "de");
  EXPECT_EQ(text->localizedText, "Wiese") << "the text follows in the frame of the click";
  EXPECT_EQ(store().GetString("language", ""), "de") << "written at the end of that frame";
  // Cleared by hand so that the next three frames run without a click, and "de" has to hold
  // through the setting alone.
  german.GetComponent<ButtonClickState>()->clicked = false;
  RunFrames(3);
  EXPECT_EQ(localization->currentLanguage, "de") << "read back from the setting";
  EXPECT_FALSE(text->hasChanged);
}

TEST_F(UIButtonSelectLanguageTest, ACodeWithoutATableIsRefusedAndNotStored) {
  engine::GameObject& unknown = LanguageButton("xx");
  RunFrames(1);
  // Starts after the first frame, so it records the click and not the start-up.
  engine::LogCapture log;
  ClickAndRun(unknown);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "UIButtonSelectLanguage on 'Button xx': field 'Language.language': 'xx' has no language "
                           "table in localization/localization.json"));
  EXPECT_EQ(localization->currentLanguage, "en");
  // Getting the fallback "none" back shows that nothing was written under the key, neither "xx"
  // nor the current "en".
  EXPECT_EQ(store().GetString("language", "none"), "none");
  EXPECT_EQ(text->localizedText, "Meadow");
}

}  // namespace
}  // namespace kestrune::testing

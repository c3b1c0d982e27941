#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_item.h"
#include "framework/settings/game_settings_item_string.h"
#include "presentation/localization/activate_object_for_language.h"
#include "presentation/localization/language.h"
#include "presentation/localization/localization.h"
#include "presentation/localization/localization_systems.h"
#include "engine/ui/text/text.h"
#include "presentation/localization/localized_fonts.h"
#include "presentation/localization/localized_text.h"
#include "tests/support/systems_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune::testing {
namespace {

using engine::LogLevel;

// Frames with the language systems over the game's own tables, a stored "language" setting
// in a preference file of the test's own, and one Localization.
class LocalizationSystems : public SystemsFixture {
 protected:
  void SetUp() override {
    SystemsFixture::SetUp();
    engine::Preferences::Open(folder.path() / "preferences.json");
    StartSystems([](SystemRegistry& registry) { RegisterLocalizationSystems(registry); });
    setting = &Make("Language");
    setting->AddComponent<GameSettingsItem>().prefsName = "language";
    setting->AddComponent<GameSettingsItemString>();
    Make("Settings").AddComponent<GameSettings>().language = setting;
    engine::GameObject& o = Make("Localization");
    localization = &o.AddComponent<Localization>();
    localization->data = engine::Resources::Load<LocalizationData>("localization/localization.json");
    localization->defaultLanguages = engine::Resources::Load<DefaultLanguages>("localization/default_languages.json");
    o.AddComponent<LocalizationLanguageFromSettings>();
  }
  void TearDown() override {
    SystemsFixture::TearDown();
    engine::Preferences::Open({});
  }

  // A text of key in a fixed language, or in the current one when language is empty.
  LocalizedText& Text(const std::string& key, const std::string& language = "") {
    engine::GameObject& o = Make("Text " + key);
    o.AddComponent<Language>().language = language;
    if (language.empty()) o.AddComponent<LanguageFromCurrent>();
    auto& text = o.AddComponent<LocalizedText>();
    text.key = key;
    return text;
  }

  TempFolder folder;
  engine::GameObject* setting = nullptr;
  Localization* localization = nullptr;
};

TEST_F(LocalizationSystems, CurrentLanguageIsTheStoredOneElseTheDevicesDefault) {
  using engine::SystemLanguage;
  struct Case {
    std::string stored;
    SystemLanguage device;
    std::string current;
    int errors;  // a stored language without a table is reported once
  };
  const std::vector<Case> cases = {
      {"", SystemLanguage::German, "de", 0},
      {"", SystemLanguage::Greek, "el", 0},
      {"", SystemLanguage::Japanese, "en", 0},
      {"fr", SystemLanguage::German, "fr", 0},
      {"xx", SystemLanguage::German, "xx", 1},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    engine::Device::info().systemLanguage = c.device;
    GameSettingsUtils::SetString(setting, c.stored);
    localization->currentLanguage = "set elsewhere";
    RunFrames(3);
    EXPECT_EQ(localization->currentLanguage, c.current) << c.stored;
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << c.stored;
    if (c.errors) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, "field 'language': the stored language 'xx' has no language table"));
    }
  }
}

TEST_F(LocalizationSystems, TextsFallBackToEnglishAndAreLookedUpOncePerChange) {
  engine::LogCapture log;
  LocalizedText& greek = Text("level_beach", "el");
  LocalizedText& withoutTable = Text("menu_title", "xx");  // a language without a table
  LocalizedText& nowhere = Text("no_such_text", "de");
  RunFrames(1);
  EXPECT_EQ(greek.localizedText, "Παραλία");
  EXPECT_EQ(greek.realLang, "el");
  EXPECT_EQ(withoutTable.localizedText, "Choose a place to play");
  EXPECT_EQ(withoutTable.realLang, "en");
  EXPECT_EQ(nowhere.localizedText, "no_such_text");
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Item no_such_text not found"});
  for (const LocalizedText* text : {&greek, &withoutTable, &nowhere}) EXPECT_TRUE(text->hasChanged);

  RunFrames(1);
  for (const LocalizedText* text : {&greek, &withoutTable, &nowhere}) EXPECT_FALSE(text->hasChanged);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "no new lookup while the request is unchanged";

  // A new language for the missing key: one new lookup, one new warning; the requested language is remembered.
  nowhere.gameObject().GetComponent<Language>()->language = "el";
  greek.key = "level_meadow";
  RunFrames(1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_EQ(nowhere.initializedLang, "el");
  EXPECT_EQ(nowhere.realLang, "en");
  EXPECT_EQ(greek.localizedText, "Λιβάδι");
  EXPECT_TRUE(greek.hasChanged);
  EXPECT_FALSE(withoutTable.hasChanged);
}

// A text missing from a shipped table would show in English: every table holds every key.
TEST_F(LocalizationSystems, ShippedTablesHoldEveryEnglishKey) {
  const auto& languages = localization->data->languages();
  const auto& english = languages.at("en")->items();
  for (const auto& [code, table] : languages)
    for (const auto& [key, text] : english) EXPECT_TRUE(table->items().contains(key)) << code << " lacks " << key;
}

TEST_F(LocalizationSystems, CurrentLanguageReachesTextsAndLanguageObjectsInTheSameFrame) {
  engine::Device::info().systemLanguage = engine::SystemLanguage::English;
  LocalizedText& text = Text("button_play");
  engine::GameObject& greekOnly = Make("Greek only");
  engine::GameObject& switcher = Make("Switcher");
  switcher.AddComponent<Language>().language = "el";
  switcher.AddComponent<ActivateObjectForLanguage>().activeObject = &greekOnly;
  RunFrames(1);
  EXPECT_EQ(text.localizedText, "Play");
  EXPECT_FALSE(greekOnly.activeSelf());

  GameSettingsUtils::SetString(setting, "el");
  RunFrames(1);
  EXPECT_EQ(text.gameObject().GetComponent<Language>()->language, "el");
  EXPECT_EQ(text.localizedText, "Παίξε");
  EXPECT_EQ(text.realLang, "el");
  EXPECT_TRUE(greekOnly.activeSelf());
  EXPECT_EQ(engine::Preferences::store().GetString("language", ""), "el");
}

TEST_F(LocalizationSystems, MissingPiecesAreClearErrorsOrShowKeys) {
  engine::GameObject& switcher = Make("Switcher");
  switcher.AddComponent<Language>().language = "el";
  switcher.AddComponent<ActivateObjectForLanguage>();
  LocalizedText& text = Text("button_play", "de");
  {
    engine::LogCapture log;
    RunFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ActivateObjectForLanguage on 'Switcher' has no activeObject"));
    EXPECT_EQ(text.localizedText, "Spielen");
  }
  // Without tables every text shows its key, and the rest of the frame goes on.
  localization->data = {};
  text.key = "button_next";
  engine::LogCapture log;
  RunFrames(1);
  EXPECT_EQ(text.localizedText, "button_next");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Language en not found"));
}

}  // namespace
}  // namespace kestrune::testing

namespace kestrune::testing {
namespace {

// A text looked up anew goes into its Text in the font of the language it came from; an English
// fallback in a language with a font of its own draws with the default font.
TEST_F(LocalizationSystems, LookedUpTextsReachTheirTextsInTheFontOfTheirLanguage) {
  auto fonts = std::make_shared<LocalizedFonts>();
  fonts->defaultFont.textFont = engine::Resources::Load<engine::Font>("fonts/quicksand.json");
  const auto noto = engine::Resources::Load<engine::Font>("fonts/noto_sans.json");
  fonts->customFonts = {{"el", {noto}}, {"el", {fonts->defaultFont.textFont}}};  // the first entry counts
  Make("Fonts").AddComponent<FontLocalization>().fonts = {fonts, "fonts.json"};
  LocalizedText& greek = Text("level_beach", "el");
  LocalizedText& fallback = Text("no_such_text_either", "el");
  LocalizedText& english = Text("level_meadow", "en");
  for (LocalizedText* t : {&greek, &fallback, &english}) t->gameObject().AddComponent<engine::Text>();
  RunFrames(1);
  const auto text = [](LocalizedText& t) -> engine::Text& { return *t.gameObject().GetComponent<engine::Text>(); };
  EXPECT_EQ(text(greek).text, "Παραλία");
  EXPECT_EQ(text(greek).font.get(), noto.get());
  EXPECT_EQ(text(fallback).font.get(), fonts->defaultFont.textFont.get()) << "fell back to English";
  EXPECT_EQ(text(english).font.get(), fonts->defaultFont.textFont.get());

  text(english).text = "set by other code";
  RunFrames(1);
  EXPECT_EQ(text(english).text, "set by other code") << "only a new lookup writes the text";

  // Without fonts a new lookup still shows, in the font the text has, and the run is reported.
  FirstInstance<FontLocalization>::Object()->gameObject().SetActive(false);
  engine::LogCapture log;
  english.key = "level_beach";
  RunFrames(1);
  EXPECT_EQ(text(english).text, "Beach");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(TextStyleUtils, SetUnderlinedChangesOnlyTheUnderlineBit) {
  const struct {
    int style;
    bool underlined;
    int result;
  } cases[] = {{5, false, 1}, {1, true, 5}, {0, true, 4}, {4, true, 4}, {0, false, 0}};
  for (const auto& c : cases) EXPECT_EQ(TextStyleUtils::SetUnderlined(c.style, c.underlined), c.result) << c.style;
}

}  // namespace
}  // namespace kestrune::testing

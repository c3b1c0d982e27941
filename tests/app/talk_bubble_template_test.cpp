#include <gtest/gtest.h>

#include "app/game_registration.h"
#include <nlohmann/json.hpp>

#include "engine/core/scenes/instantiate.h"
#include "engine/core/scenes/load_context.h"
#include "engine/core/files/resources.h"
#include "engine/core/scenes/scene.h"
#include "engine/core/scenes/scene_file.h"
#include "engine/platform/device.h"
#include "engine/platform/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/window.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/text/text.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/game_settings_item.h"
#include "framework/settings/game_settings_item_string.h"
#include "framework/system/system_registry.h"
#include "geometry/components/motion/follow.h"
#include "geometry/components/shapes/padding_component.h"
#include "geometry/components/shapes/world_rectangle.h"
#include "input/intents/button_click_state.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/talking/ui_talk_bubble_utils.h"
#include "presentation/localization/localization.h"
#include "presentation/localization/localization_systems.h"
#include "presentation/localization/localized_fonts.h"
#include "presentation/localization/localized_text.h"
#include "tests/engine/render/picture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/systems_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

class TalkContent : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SystemRegistry registry;
    RegisterGameTypes(registry);
  }
};

// The shipped bubble has every part the talking systems use.
TEST_F(TalkContent, TheBubbleTemplateHasItsTextButtonAndPlacement) {
  const auto bubbleTemplate = engine::Resources::Load<engine::Template>("templates/talk_bubble.json");
  engine::GameObject& bubble = engine::Instantiate(*bubbleTemplate);
  const auto* talkBubble = bubble.GetComponent<UITalkBubble>();
  ASSERT_NE(talkBubble, nullptr);
  for (bool present : {bubble.GetComponent<Follow>() != nullptr, bubble.GetComponent<PaddingComponent>() != nullptr,
                       bubble.GetComponent<NormalizedRectangle>() != nullptr})
    EXPECT_TRUE(present);
  const engine::GameObject& text = talkBubble->textObject.ref();
  EXPECT_NE(text.GetComponent<engine::Text>(), nullptr);
  EXPECT_NE(text.GetComponent<LocalizedText>(), nullptr);
  const engine::GameObject& button = talkBubble->buttonObject.ref();
  EXPECT_NE(button.GetComponent<engine::Button>(), nullptr);
  EXPECT_NE(button.GetComponent<ButtonClickState>(), nullptr);
  EXPECT_EQ(text.parent(), &bubble);  // references point into the copy
}

// A kid's talking component as a scene writes it: the voices, the talk sound and the bubble
// placement load, and bad values are refused naming the field.
TEST_F(TalkContent, TheTalkingComponentLoadsItsVoicesAndTalkSound) {
  auto build = [&](const std::string& component) -> TalkingObject& {
    engine::LoadContext ctx("scenes/kid.json");
    engine::Scene& into = engine::SceneManager::CreateScene("kid");
    engine::SceneFile::BuildObjects(nlohmann::json::parse(R"([{"id": 1, "name": "Kid", "components": [)" + component + "]}]"),
                                    into, ctx);
    return *(*into.roots().begin())->GetComponent<TalkingObject>();
  };
  TalkingObject& kid = build(R"({"type": "TalkingObject", "voicesAsset": {"asset": "voices/kids.json"},
      "talkSound": {"asset": "voices/talk_sound.json"}, "bubbleScreenRectOffset": [0, 1.5],
      "bubbleScreenRect": {"x": 0, "y": 0.5, "width": 1, "height": 0.5}})");
  ASSERT_NE(kid.voicesAsset.get(), nullptr);
  EXPECT_GE(kid.voicesAsset->voices.size(), 3u);
  EXPECT_NE(kid.talkSound.definition, nullptr);
  EXPECT_EQ(kid.bubbleScreenRectOffset, glm::vec2(0, 1.5f));
  EXPECT_EQ(kid.bubbleScreenRect, (Rectangle{0, 0.5f, 1, 0.5f}));
  for (const char* bad : {R"({"type": "TalkingObject", "talkSound": {"asset": "sounds/missing.json"}})",
                          R"({"type": "TalkingObject", "talkSound": "voices/talk_sound.json"})",
                          R"({"type": "TalkingObject", "voicesAsset": {"asset": "voices/talk_sound.json"}})",
                          R"({"type": "TalkingObject", "bubbleScreenRectOffset": [1e9, 0]})"}) {
    try {
      build(bad);
      ADD_FAILURE() << "loaded " << bad;
    } catch (const std::exception& e) {
      const std::string message = e.what();
      EXPECT_TRUE(message.find("talkSound") != std::string::npos || message.find("voicesAsset") != std::string::npos ||
                  message.find("bubbleScreenRectOffset") != std::string::npos)
          << message;
    }
  }
}

// The shipped bubble showing the shipped texts, through the frame's language systems, on a
// canvas at half scale (the picture stays small).
class TalkBubbleLook : public testing::SystemsFixture {
 protected:
  static constexpr int kWidth = 192, kHeight = 64;
  // As the template says: the text's lines at most 320 wide, its rectangle at least 160 x 76,
  // the bubble's padding 40 x 20 together.
  static constexpr float kMaxTextWidth = 320, kMinTextWidth = 160, kMinTextHeight = 76, kPaddingX = 40,
                         kPaddingY = 20;

  static void SetUpTestSuite() { window_ = engine::Window::Open("bubble test", kWidth, kHeight); }
  static void TearDownTestSuite() { window_.reset(); }

  void SetUp() override {
    SystemsFixture::SetUp();
    SystemRegistry types;
    RegisterGameTypes(types);
    StartSystems([](SystemRegistry& registry) { RegisterLocalizationSystems(registry); });
    engine::Device::info().screenWidth = kWidth;
    engine::Device::info().screenHeight = kHeight;
    Make("Camera").AddComponent<engine::Camera>().backgroundColor = {0.53f, 0.75f, 0.86f, 1};
    // The current language comes from the stored setting, in a preference file of the test's own.
    engine::Preferences::Open(folder.path() / "preferences.json");
    setting = &Make("Language");
    setting->AddComponent<GameSettingsItem>().prefsName = "language";
    setting->AddComponent<GameSettingsItemString>();
    Make("Settings").AddComponent<GameSettings>().language = setting;
    localization = &Make("Localization").AddComponent<Localization>();
    localization->data = engine::Resources::Load<LocalizationData>("localization/localization.json");
    localization->defaultLanguages =
        engine::Resources::Load<DefaultLanguages>("localization/default_languages.json");
    fonts = engine::Resources::Load<LocalizedFonts>("localization/fonts.json");
    Make("Fonts").AddComponent<FontLocalization>().fonts = fonts;
    engine::GameObject& canvas = Make("Canvas");
    canvas.AddComponent<engine::Canvas>().scaleFactor = 0.5f;
    bubble =
        engine::Instantiate(*engine::Resources::Load<engine::Template>("templates/talk_bubble.json"), &canvas)
            .GetComponent<UITalkBubble>();
    list.SetOverlaySource(&engine::CanvasDrawing::BuildOverlay);
    RunFrames(1);  // the settings are read
  }
  void TearDown() override {
    SystemsFixture::TearDown();
    engine::Preferences::Open({});
  }

  // Shows the key in the language; the frame's systems look it up and lay the bubble out.
  void Show(const std::string& language, const std::string& key) {
    GameSettingsUtils::SetString(setting, language);
    UITalkBubbleUtils::SetText(*bubble, key, false);
    RunFrames(1);
  }
  glm::vec2 SizeOf(const engine::GameObject& o) {
    return o.GetComponent<engine::RectTransform>()->LocalRectInParent().size;
  }
  // The widest word of a text on one line in the bubble's font and size.
  float WidestWord(const engine::Text& label) {
    engine::GameObject& o = Make("Word");
    o.AddComponent<engine::RectTransform>();
    auto& word = o.AddComponent<engine::Text>();
    word.font = label.font;
    word.fontSize = label.fontSize;
    word.wrap = false;
    float widest = 0;
    std::size_t from = 0;
    while (from <= label.text.size()) {
      const std::size_t space = std::min(label.text.find(' ', from), label.text.size());
      word.text = label.text.substr(from, space - from);
      word.ForceMeshUpdate();
      widest = std::max(widest, word.preferredSize().x);
      from = space + 1;
    }
    engine::DestroyImmediate(o);
    return widest;
  }

  static inline std::unique_ptr<engine::Window> window_;
  testing::TempFolder folder;
  engine::GameObject* setting = nullptr;
  Localization* localization = nullptr;
  engine::AssetRef<LocalizedFonts> fonts;
  UITalkBubble* bubble = nullptr;
  engine::DrawList list;
};

// Every shipped text of every language fits its bubble: the text's lines take no more room
// than its rectangle has, every word fits a line whole, and the bubble holds the text with its
// padding, no wider than its maximum unless a word is, no smaller than its minimum.
TEST_F(TalkBubbleLook, EveryShippedTextFitsItsBubbleWithWholeWords) {
  int texts = 0;
  for (const auto& [language, table] : localization->data->languages()) {
    for (const auto& [key, value] : table->items()) {
      SCOPED_TRACE(language + " " + key + ": " + value);
      Show(language, key);
      const engine::GameObject& textObject = bubble->textObject.ref();
      const auto& label = *textObject.GetComponent<engine::Text>();
      ASSERT_EQ(label.text, value);
      const glm::vec2 textSize = SizeOf(textObject), bubbleSize = SizeOf(bubble->gameObject());
      EXPECT_LE(label.preferredSize().x, textSize.x);
      EXPECT_LE(label.preferredSize().y, textSize.y);
      const float widestWord = WidestWord(label);
      EXPECT_LE(widestWord, textSize.x);
      EXPECT_GE(bubbleSize.x, textSize.x + kPaddingX);
      EXPECT_GE(bubbleSize.y, textSize.y + kPaddingY);
      EXPECT_LE(bubbleSize.x, std::max(kMaxTextWidth, widestWord) + kPaddingX);
      // A short line keeps a big enough bubble to tap.
      EXPECT_GE(bubbleSize.x, kMinTextWidth + kPaddingX);
      EXPECT_GE(bubbleSize.y, kMinTextHeight + kPaddingY);
      ++texts;
    }
  }
  EXPECT_GT(texts, 0);
}

// The longest line each language says, drawn: the bubble grows to it and wraps it between
// words.
TEST_F(TalkBubbleLook, TheLongestLineOfEachLanguageMatchesItsPicture) {
  const struct {
    const char* language;
    const char* key;
  } lines[] = {{"en", "talk_alrightthisway"},
               {"de", "talk_iwontdoit"},
               {"fr", "talk_noyoudoit"},
               {"el", "talk_alrightthatway"}};
  for (const auto& line : lines) {
    SCOPED_TRACE(line.language);
    Show(line.language, line.key);
    auto& rect = *bubble->gameObject().GetComponent<engine::RectTransform>();
    rect.pivot = {0, 0};  // by the canvas's bottom-left corner
    rect.anchoredPosition = {2, 2};
    list.RenderAllCameras();
    EXPECT_EQ(testing::CompareWithExpected(testing::ReadFrameBuffer(kWidth, kHeight),
                                           std::string("talk_bubble_") + line.language),
              "");
  }
}

}  // namespace
}  // namespace kestrune

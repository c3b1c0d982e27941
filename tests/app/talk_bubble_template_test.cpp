#include <gtest/gtest.h>

#include "app/game_registration.h"
#include <nlohmann/json.hpp>

#include "engine/core/instantiate.h"
#include "engine/core/load_context.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/system/system_registry.h"
#include "geometry/components/follow.h"
#include "geometry/components/padding_component.h"
#include "geometry/components/world_rectangle.h"
#include "input/button_click_state.h"
#include "mechanics/character_parts/talking_object.h"
#include "presentation/localization/localized_text.h"
#include "tests/support/engine_fixture.h"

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

}  // namespace
}  // namespace kestrune

/*
 * Drives talking characters through their three systems in a scene built by TalkingScene, and
 * checks state, bubble, log and callbacks. Frame() is the clock: it runs updateState,
 * handleRequest and changeState in that order, then one engine frame in which the speech advances.
 * A request made by Say or put into newRequest is therefore taken up by the next Frame(). What
 * came of it is read from the character's state, from the list that the callbacks fill, and from
 * the bubble maker's counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/files/resources.h"
#include "engine/platform/log.h"
#include "framework/instantiation/object_pool_instantiator.h"
#include "mechanics/character_parts/talking_object.h"
#include "mechanics/talking/talking_object_utils.h"
#include "presentation/localization/localization.h"
#include "tests/mechanics/talking/silent_wav.h"
#include "tests/mechanics/talking/talking_test_scene.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

using State = TalkingObject::State;

class TalkingObjectSystemsTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    // The base goes first, because the talking parts and the kid are put into the fixture's scene.
    EngineFixture::SetUp();
    parts = std::make_unique<testing::TalkingScene>(*scene);
    kid = MakeKid("Kid");
  }

  TalkingObject* MakeKid(const std::string& name) {
    auto* talking = &Make(name).AddComponent<TalkingObject>();
    // The order of the names counts: a voiceId picks its voice by position in this list.
    talking->voicesAsset = {testing::TalkingScene::MakeVoices({"kid_a", "kid_b", "kid_c"}), "voices/test.json"};
    return talking;
  }

  // One frame of the talking block, then the sequence phase of the frame.
  void Frame() {
    updateState.OnUpdate();
    handleRequest.OnUpdate();
    changeState.OnUpdate();
    RunFrames(1);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Gives the key and not the shown text, so it does not depend on the language. Without a bubble
  // it returns a readable placeholder, and a failed comparison says so instead of following a null
  // pointer.
  std::string BubbleKey(const TalkingObject& talking) const {
    const UITalkBubble* bubble = talking.bubble.get();
    return bubble ? bubble->textObject->GetComponent<LocalizedText>()->key : "(no bubble)";
  }
  // Sets the flag that a press on the button would set. The character must have a bubble, and the
  // click takes effect in the next Frame().
  void ClickBubble(TalkingObject& talking) {
    talking.bubble->buttonObject->GetComponent<ButtonClickState>()->clicked = true;
  }

  TalkingObject::UpdateStateSys updateState;
  TalkingObject::HandleRequestSys handleRequest;
  TalkingObject::ChangeStateSys changeState;
  // Held by pointer because it can only be built once there is a scene to pass in.
  std::unique_ptr<testing::TalkingScene> parts;
  TalkingObject* kid = nullptr;
  // One entry for each callback that ran, in order, so an empty list shows that none did.
  std::vector<std::string> finished;
  engine::LogCapture log;
};

TEST_F(TalkingObjectSystemsTest, ALineWithoutAClipIsLoggedAndLastsItsEstimatedLengthAndTheDelayAfter) {
  TalkingObjectUtils::Say(*kid, "talk_hi", [this](TalkingObject&) { finished.push_back("hi"); });
  EXPECT_TRUE(kid->isTalking());  // already in the frame of the call
  Frame();
  EXPECT_EQ(kid->currentState(), State::Talking);
  EXPECT_EQ(BubbleKey(*kid), "talk_hi");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Say: talk_hi"));
  // "talk_hi": 7 characters / 5 + 0.2 = 1.6 s, then 0.1 s: 102 frames of 1/60 s, and each of the
  // two waits may end in the frame after its time.
  int frames = 1;
  // The cap of 200 turns a line that never ends into a failure instead of a hang. Inside the loop
  // the list must stay empty, as the callback may not run while the state is still Talking.
  for (; kid->currentState() == State::Talking && frames < 200; ++frames) {
    EXPECT_TRUE(finished.empty());
    Frame();
  }
  // The frame that started the line is counted too: 1 + 102 = 103, and 105 if both waits end a
  // frame late.
  EXPECT_GE(frames, 103);
  EXPECT_LE(frames, 105);
  EXPECT_EQ(kid->currentState(), State::Idle);
  EXPECT_EQ(finished, std::vector<std::string>{"hi"});
  EXPECT_FALSE(kid->bubble);
  EXPECT_EQ(parts->maker->released, 1);
}

// No clip exists for this line, so it is logged, and the log reveals which text was to be spoken.
TEST_F(TalkingObjectSystemsTest, TheSpokenTextIsTheKeysEnglishText) {
  auto data = std::make_shared<LocalizationData>();
  auto en = std::make_shared<LocalizationLanguageData>();
  en->itemsSerialized.dictionary["talk_hello"] = "Hello you!";
  data->languagesSerialized.dictionary["en"] = en;
  Make("Localization").AddComponent<Localization>().data = {data, "localization/test.json"};
  TalkingObjectUtils::Say(*kid, "talk_hello");
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Say: Hello you!"));
  EXPECT_EQ(BubbleKey(*kid), "talk_hello");  // the bubble shows the key, in the current language
}

// The kid speaks the key's text of the current language in that language's clip, the English
// clip where that language has none, and the English text where the table lacks the key.
TEST_F(TalkingObjectSystemsTest, ALineIsHeardInTheCurrentLanguageElseInEnglish) {
  testing::TempFolder folder;
  engine::Resources::SetRoot(folder.path());
  // kid_c is the voice that voiceId -1 picks from three, since -1 taken modulo 3 is 2. In the file
  // name each space and punctuation mark of the text is a dash, so "Hallo du!" becomes Hallo-du-.
  testing::WriteSilentWav(folder.path() / "speech/de/kid_c-Hallo-du-.wav", 8000, 4000);   // 0.5 s
  testing::WriteSilentWav(folder.path() / "speech/en/kid_c-Hello-you-.wav", 8000, 8000);  // 1 s
  auto data = std::make_shared<LocalizationData>();
  const std::pair<const char*, const char*> texts[] = {
      {"en", "Hello you!"}, {"de", "Hallo du!"}, {"fr", "Salut toi !"}};
  for (const auto& [language, text] : texts) {
    auto table = std::make_shared<LocalizationLanguageData>();
    table->itemsSerialized.dictionary["talk_hello"] = text;
    data->languagesSerialized.dictionary[language] = table;
  }
  // A Greek table without the key.
  data->languagesSerialized.dictionary["el"] = std::make_shared<LocalizationLanguageData>();
  auto& localization = Make("Localization").AddComponent<Localization>();
  localization.data = {data, "localization/test.json"};
  struct Row {
    const char* language;
    // For German 0.5 + 0.1 s is 36 frames, and the starting frame makes 37. The English clip gives
    // 66 + 1 = 67. Both allow two frames more for the waits.
    int minFrames, maxFrames;  // the clip's length and 0.1 s, counted as the first test does
  } rows[] = {{"de", 37, 39}, {"fr", 67, 69}, {"el", 67, 69}, {"en", 67, 69}, {"", 67, 69}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.language);
    localization.currentLanguage = r.language;
    // Cleared for each row, so that the check for "Say:" below sees this row's line alone.
    log.Clear();
    TalkingObjectUtils::Say(*kid, "talk_hello");
    Frame();
    int frames = 1;
    for (; kid->currentState() == State::Talking && frames < 200; ++frames) Frame();
    EXPECT_GE(frames, r.minFrames);
    EXPECT_LE(frames, r.maxFrames);
    // A line is logged when it has no clip, so silence in the log means that a clip was found.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Say:"));
  }
}

TEST_F(TalkingObjectSystemsTest, RequestsReplaceCancelAndChain) {
  // Two lines in one frame: only the second is said; the first callback never runs.
  TalkingObjectUtils::Say(*kid, "talk_yes", [this](TalkingObject&) { finished.push_back("yes"); });
  // There is room for one pending request, and this one overwrites the line before it.
  TalkingObjectUtils::Say(*kid, "talk_you", [this](TalkingObject&) { finished.push_back("you"); });
  Frame();
  EXPECT_EQ(BubbleKey(*kid), "talk_you");
  // Kept only to compare addresses later, to see that the bubble was not replaced.
  const UITalkBubble* first = kid->bubble.get();
  // A line while talking: the running one is cancelled without its callback, the bubble stays.
  Frames(10);
  TalkingObjectUtils::Say(*kid, "talk_thisway", [this](TalkingObject& t) {
    finished.push_back("thisway");
    TalkingObjectUtils::Say(t, "talk_agreed", [this](TalkingObject&) { finished.push_back("agreed"); });
  });
  Frame();
  EXPECT_EQ(BubbleKey(*kid), "talk_thisway");
  EXPECT_EQ(kid->bubble.get(), first);
  EXPECT_EQ(parts->maker->made, 1);
  // "talk_thisway": 12 / 5 + 0.2 + 0.1 = 2.7 s; its callback chains the next line in that frame.
  Frames(170);
  EXPECT_EQ(finished, std::vector<std::string>{"thisway"});
  EXPECT_EQ(kid->currentState(), State::Talking);
  EXPECT_EQ(BubbleKey(*kid), "talk_agreed");
  // The bubble passes from line to line, so nothing is released until the talking ends.
  EXPECT_EQ(parts->maker->released, 0);
}

TEST_F(TalkingObjectSystemsTest, StopSayInInputRemovesTheBubbleWithoutTheCallbackAndWhileIdleChangesNothing) {
  TalkingObjectUtils::StopSay(*kid);
  Frame();
  EXPECT_EQ(kid->currentState(), State::Idle);
  EXPECT_EQ(parts->maker->made, 0);
  // Say asks for a spoken line, so a request for input is put into newRequest directly.
  kid->newRequest = TalkingObject::TalkRequest{TalkingObject::TalkRequestType::Input, "talk_hello",
                                               [this](TalkingObject&) { finished.push_back("input"); }};
  Frame();
  EXPECT_EQ(kid->currentState(), State::Input);
  // isTalking means a spoken line, and waiting for a tap does not count as one.
  EXPECT_FALSE(kid->isTalking());
  TalkingObjectUtils::StopSay(*kid);
  Frame();
  EXPECT_EQ(kid->currentState(), State::Idle);
  EXPECT_FALSE(kid->bubble);
  EXPECT_TRUE(finished.empty());
}

TEST_F(TalkingObjectSystemsTest, AnInputBubbleIsTappableAndItsClickEndsTheRequest) {
  kid->newRequest = TalkingObject::TalkRequest{TalkingObject::TalkRequestType::Input, "talk_hello",
                                               [this](TalkingObject&) { finished.push_back("input"); }};
  Frame();
  const UITalkBubble& bubble = kid->bubble.ref();
  EXPECT_TRUE(bubble.buttonObject->GetComponent<engine::Button>()->interactable);
  EXPECT_NE(bubble.textObject->GetComponent<engine::Text>()->fontStyle & 4, 0);  // underlined
  // Half a second without a tap must change nothing, as this request is ended by the click and not
  // by a clock.
  Frames(30);
  EXPECT_EQ(kid->currentState(), State::Input);  // it waits for the tap
  ClickBubble(*kid);
  Frame();
  EXPECT_EQ(kid->currentState(), State::Idle);
  EXPECT_EQ(finished, std::vector<std::string>{"input"});
  // The same bubble object, reused for a spoken line, is neither underlined nor tappable.
  TalkingObjectUtils::Say(*kid, "talk_hi");
  Frame();
  EXPECT_FALSE(kid->bubble->buttonObject->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(kid->bubble->textObject->GetComponent<engine::Text>()->fontStyle & 4, 0);
}

// An empty key still passes through Talking for one frame, and its callback runs although nothing
// was shown or spoken.
TEST_F(TalkingObjectSystemsTest, ALineWithoutAKeyShowsNothingSaysNothingAndEndsInTheNextFrame) {
  TalkingObjectUtils::Say(*kid, "", [this](TalkingObject&) { finished.push_back("none"); });
  Frame();
  EXPECT_EQ(kid->currentState(), State::Talking);
  EXPECT_FALSE(kid->bubble);
  EXPECT_EQ(parts->maker->made, 0);
  Frame();
  EXPECT_EQ(kid->currentState(), State::Idle);
  EXPECT_EQ(finished, std::vector<std::string>{"none"});
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 0);
}

TEST_F(TalkingObjectSystemsTest, NoVoicesIsAnErrorForThatCharacterOnlyAndItsTalkingEndsNextFrame) {
  kid->voicesAsset = {testing::TalkingScene::MakeVoices({}), "voices/empty.json"};
  TalkingObject* other = MakeKid("Other");
  TalkingObjectUtils::Say(*kid, "talk_hi", [this](TalkingObject&) { finished.push_back("kid"); });
  // Asked for in the same frame as the failing line, to show that one character's error does not
  // keep the systems from serving another.
  TalkingObjectUtils::Say(*other, "talk_hi");
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "voices/empty.json has no voices"));
  EXPECT_EQ(other->currentState(), State::Talking);
  EXPECT_FALSE(other->activeSpeech.done());
  Frame();
  EXPECT_EQ(kid->currentState(), State::Idle);
  // The callback runs even after the error, so whoever waits for the line is not left hanging.
  EXPECT_EQ(finished, std::vector<std::string>{"kid"});
}

TEST_F(TalkingObjectSystemsTest, TheVoiceIsTheVoiceIdTakenIntoTheListByAFloorModulo) {
  struct Case {
    int voiceId;
    const char* voice;
  };
  // The % of C++ rounds toward zero and gives -4 % 3 = -1, which is no index; the floor modulo
  // gives 2, so kid_c. The last row is the smallest int, which has no positive counterpart, so an
  // implementation that negates the id would overflow. It leaves 1, so kid_b.
  for (const Case& c : std::vector<Case>{{0, "kid_a"}, {2, "kid_c"}, {4, "kid_b"}, {-1, "kid_c"}, {-3, "kid_a"},
                                         {-4, "kid_c"}, {-2147483647 - 1, "kid_b"}}) {
    kid->voiceId = c.voiceId;
    EXPECT_EQ(TalkingObjectUtils::VoiceName(*kid), c.voice) << c.voiceId;
  }
  kid->voicesAsset = {};
  // Without an asset there is no list to pick from, and the call throws instead of returning an
  // empty name.
  EXPECT_THROW(TalkingObjectUtils::VoiceName(*kid), std::runtime_error);
}

TEST_F(TalkingObjectSystemsTest, APoolReturnSilencesTheCharacterAndForgetsItsVoice) {
  kid->voiceId = 2;
  TalkingObjectUtils::Say(*kid, "talk_hi", [this](TalkingObject&) { finished.push_back("hi"); });
  Frame();
  TalkingObjectUtils::Say(*kid, "talk_yes");  // pending at the return
  // Must drop both the running line and the pending one, and hand back the bubble at once, without
  // waiting for a frame.
  kid->ResetForPooling();
  EXPECT_EQ(parts->maker->released, 1);
  EXPECT_FALSE(kid->bubble);
  EXPECT_TRUE(kid->activeSpeech.done());
  EXPECT_EQ(kid->voiceId, -1);
  EXPECT_FALSE(kid->isTalking());  // a respawned kid does not talk on its first idle tick
  EXPECT_EQ(kid->currentState(), State::Idle);
  kid->InitFromPoolBeforeEnable();
  // Longer than either line would take: talk_hi needs 102 frames and talk_yes 8 / 5 + 0.2 + 0.1 =
  // 1.9 s, or 114. A line that survived the reset would have shown itself by now.
  Frames(200);
  EXPECT_EQ(kid->currentState(), State::Idle);
  EXPECT_TRUE(finished.empty());
  // Still one, so the pending line never got as far as a bubble.
  EXPECT_EQ(parts->maker->made, 1);
}

// Through a real pool: the kid handed out again is silent, without its bubble and voice.
TEST_F(TalkingObjectSystemsTest, AKidTakenBackByItsPoolComesOutSilentAndWithoutAVoice) {
  engine::GameObject& prototype = Make("KidPrototype");
  // Switched off before the component is added, so the prototype does not take part as a character
  // itself.
  prototype.SetActive(false);
  prototype.AddComponent<TalkingObject>().voicesAsset = kid->voicesAsset;
  auto pool = std::make_shared<ObjectPoolInstantiator>();
  pool->SetTemplate({{}, &prototype});
  pool->containerTransform = &Make("Pool");
  engine::GameObject& first = pool->Create(nullptr, {}, glm::quat(1, 0, 0, 0));
  auto* talking = first.GetComponent<TalkingObject>();
  talking->voiceId = 1;
  TalkingObjectUtils::Say(*talking, "talk_hi", [this](TalkingObject&) { finished.push_back("hi"); });
  Frame();
  ASSERT_TRUE(talking->bubble);
  TalkingObjectUtils::Say(*talking, "talk_yes");
  pool->Destroy(&first);
  engine::GameObject& again = pool->Create(nullptr, {}, glm::quat(1, 0, 0, 0));
  // The checks below read the first object's component, so they say something about reuse only if
  // the pool hands out that same object.
  ASSERT_EQ(&again, &first);
  EXPECT_EQ(parts->maker->released, 1);
  EXPECT_FALSE(talking->bubble);
  EXPECT_EQ(talking->voiceId, -1);
  EXPECT_FALSE(talking->isTalking());
  Frames(120);
  EXPECT_EQ(talking->currentState(), State::Idle);
  EXPECT_TRUE(finished.empty());
}

TEST_F(TalkingObjectSystemsTest, TheBubbleTakesTheCharactersOffsetAndScreenPart) {
  kid->bubbleScreenRectOffset = {0.5f, 2};
  kid->bubbleScreenRect = Rectangle{0.1f, 0.2f, 0.8f, 0.6f};
  TalkingObjectUtils::Say(*kid, "talk_hi");
  Frame();
  const engine::GameObject& bubble = kid->bubble->gameObject();
  EXPECT_EQ(bubble.GetComponent<Follow>()->target.get(), &kid->gameObject());
  const Padding& p = bubble.GetComponent<PaddingComponent>()->padding;
  // The offset enters opposite sides with opposite signs, which moves the rectangle without
  // resizing it: x = 0.5 gives right 0.5 and left -0.5, y = 2 gives top 2 and bottom -2.
  EXPECT_EQ((std::vector<float>{p.right, p.left, p.top, p.bottom}), (std::vector<float>{0.5f, -0.5f, 2, -2}));
  EXPECT_EQ(bubble.GetComponent<NormalizedRectangle>()->normalizedRectangle, (Rectangle{0.1f, 0.2f, 0.8f, 0.6f}));
}

}  // namespace
}  // namespace kestrune

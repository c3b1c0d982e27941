#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/component_registration.h"
#include "engine/platform/log.h"
#include "mechanics/schemes/input_two_dir_pointing.h"
#include "scenes/values/action_state.h"
#include "scenes/values/float_value.h"
#include "tests/mechanics/schemes/pointing_dialogue_fixture.h"
#include "tests/mechanics/talking/talking_test_scene.h"

namespace kestrune {

// Stands in for the input pipeline: hands its queued taps to the schemes of this frame through
// its own event collection. Made before the scheme it feeds, so it runs first.
class TapFeeder : public InputScheme {
  KESTRUNE_COMPONENT(TapFeeder, InputScheme)

 public:
  std::vector<engine::Handle<engine::GameObject>> taps;
  void OnUpdate() override {
    auto& collection = *GetComponent<InputEventCollection>();
    for (const auto& tapped : taps)
      InputHandleGenerateEventsUtils::AddInputEvent(collection, InputEventType::PressedOnObjectOnce, tapped.get(), nullptr);
    taps.clear();
  }
};

template void engine::ComponentRegistry::Register<TapFeeder>();

namespace {

// The dialogue scene played frame by frame: kids that really talk (their lines last as long as
// their clips), taps through an event collection, game time running.
class PointingDialogueSceneTest : public testing::PointingDialogueFixture {
 protected:
  void SetUp() override {
    engine::ComponentRegistry::Register<TapFeeder>();
    PointingDialogueFixture::SetUp();
    talking = std::make_unique<testing::TalkingScene>(*scene);
    engine::GameObject& input = Make("Input");
    input.AddComponent<InputEventCollection>();
    feeder = &input.AddComponent<TapFeeder>();
    scheme = &input.AddComponent<Input_TwoDirPointing>();
    input.AddComponent<InputEventSource>().eventSourceObject = &input;
    finished = &input.AddComponent<FinishedState>();
    output = &input.AddComponent<FloatValue>();
  }
  Character& TalkingKid(glm::vec2 p) {
    Character& c = Kid(p, {1, 0});
    c.talkingObject->SetEnabled(true);
    return c;
  }
  // Taps in the next frame, then plays until nobody talks (at most 20 s).
  void TapAndListen(Character& c) {
    feeder->taps.push_back(&c.gameObject());
    RunFrames(1);
    ListenUntilQuiet();
  }
  void ListenUntilQuiet() {
    for (int i = 0; i < 1200 && AnyTalking(); ++i) RunFrames(1);
    EXPECT_FALSE(AnyTalking());
  }
  bool AnyTalking() const {
    for (const auto& member : group->groupObjects)
      if (member && member->talkingObject->isTalking()) return true;
    return false;
  }

  std::unique_ptr<testing::TalkingScene> talking;
  TapFeeder* feeder = nullptr;
  Input_TwoDirPointing* scheme = nullptr;
  FinishedState* finished = nullptr;
  FloatValue* output = nullptr;
  engine::LogCapture log;
};

// Three kids pointing one way: each tapped kid turns and answers; once all agree, one turns
// away by itself; tapped back into line it gives in, and the scene finishes with the way the
// group points.
TEST_F(PointingDialogueSceneTest, TappingTheGroupIntoLineFinishesTheScene) {
  Character& a = TalkingKid({-3, 0});
  Character& b = TalkingKid({0, 0});
  Character& c = TalkingKid({3, 0});
  RunFrames(2);
  for (Character* kid : {&a, &b}) TapAndListen(*kid);
  feeder->taps.push_back(&c.gameObject());
  RunFrames(1);
  ASSERT_EQ(scheme->progressState, Input_TwoDirPointing::ProgressState::WaitForAnnoying);
  EXPECT_FALSE(finished->isFinished);

  // 1.5 s after the last tap: someone turns away and says so.
  for (int i = 0; i < 200 && !scheme->lastAnnoyingCharacter; ++i) RunFrames(1);
  Character* annoying = scheme->lastAnnoyingCharacter.get();
  ASSERT_TRUE(annoying == &a || annoying == &b);
  EXPECT_TRUE(annoying->talkingObject->isTalking());
  ListenUntilQuiet();
  EXPECT_FALSE(finished->isFinished);

  TapAndListen(*annoying);
  RunFrames(1);
  EXPECT_TRUE(finished->isFinished);
  EXPECT_FLOAT_EQ(output->value, 180);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Texts(engine::LogLevel::Error).empty() ? "" : log.Texts(engine::LogLevel::Error)[0]);
}

}  // namespace
}  // namespace kestrune

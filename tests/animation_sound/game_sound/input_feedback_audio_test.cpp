#include "animation_sound/game_sound/input_feedback_audio.h"

#include <gmock/gmock.h>

#include "engine/platform/log.h"
#include "tests/animation_sound/game_sound/game_sound_fixture.h"

namespace kestrune::testing {
namespace {

// An input object with two feedback sounds: type 0 and type 1.
class InputFeedbackAudioTest : public GameSoundFixture {
 protected:
  void SetUp() override {
    GameSoundFixture::SetUp();
    input = &Make("Input");
    audio = &input->AddComponent<InputFeedbackAudio>();
    tap = Sound(1);
    up = Sound(1);
    audio->soundDefinitions = {Ref(tap), Ref(up)};
  }
  engine::GameObject* input = nullptr;
  InputFeedbackAudio* audio = nullptr;
  std::shared_ptr<SoundDefinition> tap, up;
};

// Queued feedback plays in order, each sound at its input's position with volume 1, and the
// queue is empty after the frame.
TEST_F(InputFeedbackAudioTest, QueuedFeedbackPlaysInOrderAtItsPositions) {
  InputFeedbackAudioUtils::DoFeedback(input, {1, 2}, 1);
  InputFeedbackAudioUtils::DoFeedback(input, {-3, 4}, 0);
  Frames(1);
  const std::vector<SoundInstance*> live = Live();
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0]->definition, up);
  EXPECT_EQ(live[1]->definition, tap);
  EXPECT_EQ(live[0]->localPosition, glm::vec3(1, 2, 0));
  EXPECT_EQ(live[1]->localPosition, glm::vec3(-3, 4, 0));
  EXPECT_NEAR(live[0]->normalizedVolume(), 1, 1e-5f);
  EXPECT_TRUE(audio->inputEvents.empty());
  Frames(1);
  EXPECT_EQ(Live().size(), 2u) << "a sound was played twice";
}

// A type without a sound is logged and skipped; the others still play and the queue is
// emptied, so later feedback is not silenced.
TEST_F(InputFeedbackAudioTest, ATypeWithoutASoundIsLoggedAndTheQueueStillEmpties) {
  engine::LogCapture log;
  for (const int bad : {2, -1}) InputFeedbackAudioUtils::DoFeedback(input, {0, 0}, bad);
  InputFeedbackAudioUtils::DoFeedback(input, {0, 0}, 0);
  Frames(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "InputFeedbackAudio on 'Input': feedback type 2 has no sound"));
  EXPECT_EQ(Live().size(), 1u);
  EXPECT_TRUE(audio->inputEvents.empty());
  InputFeedbackAudioUtils::DoFeedback(input, {0, 0}, 1);
  Frames(1);
  EXPECT_EQ(Live().size(), 2u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// A started feedback sound plays to its end after its input object is gone.
TEST_F(InputFeedbackAudioTest, TheSoundOutlivesItsInputObject) {
  InputFeedbackAudioUtils::DoFeedback(input, {0, 0}, 0);
  Frames(1);
  ASSERT_EQ(Live().size(), 1u);
  engine::DestroyImmediate(*input);
  Frames(5);
  EXPECT_EQ(Live().size(), 1u);
  Frames(100);
  EXPECT_TRUE(Live().empty()) << "the one-second sound should have ended";
}

// Feedback goes only to an object with an enabled InputFeedbackAudio: one without it, or with
// a disabled one (which would never empty its queue), takes nothing.
TEST_F(InputFeedbackAudioTest, OnlyAnEnabledFeedbackAudioTakesFeedback) {
  engine::GameObject& plain = Make("Plain");
  InputFeedbackAudioUtils::DoFeedback(&plain, {0, 0}, 0);
  InputFeedbackAudioUtils::DoFeedback(nullptr, {0, 0}, 0);
  audio->SetEnabled(false);
  InputFeedbackAudioUtils::DoFeedback(input, {0, 0}, 0);
  EXPECT_TRUE(audio->inputEvents.empty());
  audio->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(Live().empty());
}

}  // namespace
}  // namespace kestrune::testing

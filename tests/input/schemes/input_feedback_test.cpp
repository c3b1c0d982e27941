#include "input/schemes/input_feedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/tween.h"
#include "tests/input/grabbing/grab_test_fixture.h"

namespace kestrune {
namespace {

// A disc with an InputState and an InputFeedback that pulses its child "Sprite"; frames of
// 0.01 s, so a tween of d seconds settles after about d / 0.01 frames.
class InputFeedbackTest : public testing::GrabTest {
 protected:
  static constexpr double kFrame = 0.01;
  void SetUp() override {
    GrabTest::SetUp();
    disc = &Disc("Disc", 2, 0);
    disc->AddComponent<InputEventCollection>();
    state = &disc->AddComponent<InputState>();
    sprite = &engine::GameObject::Create("Sprite", *disc);
    feedback = &disc->AddComponent<InputFeedback>();
    feedback->targetObjects = {sprite};
    feedback->showFeedback = true;
  }
  float Scale() const { return sprite->transform().localScale().x; }
  // Runs frames until the sprite's scale is `to` and stays there; the frames it took, or -1
  // when it never got there. The path must not jump: every frame moves it part of the way.
  int FramesTo(float to) {
    float last = Scale();
    for (int frame = 1; frame <= 40; ++frame) {
      RunFrames(1, kFrame);
      const float now = Scale();
      EXPECT_FLOAT_EQ(sprite->transform().localScale().y, now);
      EXPECT_FLOAT_EQ(sprite->transform().localScale().z, now);
      if (std::abs(now - to) < 1e-6f) {
        RunFrames(3, kFrame);
        EXPECT_NEAR(Scale(), to, 1e-6f) << "it did not stay";
        return frame;
      }
      EXPECT_LT(std::abs(now - to), std::abs(last - to)) << "frame " << frame << " moved away or stood still";
      EXPECT_GT(std::abs(now - last), 0.0f);
      last = now;
    }
    return -1;
  }

  engine::GameObject* disc = nullptr;
  engine::GameObject* sprite = nullptr;
  InputState* state = nullptr;
  InputFeedback* feedback = nullptr;
};

// The scale follows over, pressed and showFeedback, taking 0.1 s per scaleAdd of change.
TEST_F(InputFeedbackTest, ScaleFollowsOverPressedAndShowFeedback) {
  struct Step {
    const char* name;
    bool over, pressed, show;
    float scale;
    double seconds;
  } const steps[] = {
      {"a pointer comes over", true, false, true, 1.02f, 0.1},
      {"it presses", true, true, true, 1.01f, 0.05},
      {"it leaves pressed", false, false, true, 1.0f, 0.05},
      {"it comes over again", true, false, true, 1.02f, 0.1},
      {"it leaves unpressed", false, false, true, 1.0f, 0.1},
      {"over once more", true, false, true, 1.02f, 0.1},
      {"feedback is withdrawn while over", true, false, false, 1.0f, 0.1},
      {"feedback is allowed again", true, false, true, 1.02f, 0.1},
  };
  RunFrames(2, kFrame);
  ASSERT_FLOAT_EQ(Scale(), 1);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    state->isOver = s.over;
    state->isPressed = s.pressed;
    feedback->showFeedback = s.show;
    const int frames = FramesTo(s.scale);
    const int expected = static_cast<int>(std::lround(s.seconds / kFrame));
    EXPECT_GE(frames, expected);
    EXPECT_LE(frames, expected + 1);
    EXPECT_FLOAT_EQ(feedback->scale, s.scale);
  }
}

// A real finger: a touch on the disc is over and pressed (1.01); lifting it returns to 1.
TEST_F(InputFeedbackTest, AFingerOnTheObjectPulsesItsTargets) {
  Timeline({{1, Touch(0, 2, 0)}, {20, Touch(0, 2, 0)}, {21, ""}});
  RunFrames(15, kFrame);
  EXPECT_TRUE(state->isPressed);
  EXPECT_FLOAT_EQ(Scale(), 1.01f);
  RunFrames(30, kFrame);
  EXPECT_FALSE(state->isOver);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

// Enabling applies the current scale at once; pool initialisation starts over at scale 1 and
// stops a tween of the previous use, which would otherwise keep writing the scale.
TEST_F(InputFeedbackTest, EnableAppliesTheScaleAndPoolInitialisationStartsOver) {
  feedback->SetEnabled(false);
  feedback->scale = 1.5f;
  feedback->SetEnabled(true);
  EXPECT_FLOAT_EQ(Scale(), 1.5f);
  feedback->scale = 1;
  feedback->SetEnabled(false);
  feedback->SetEnabled(true);

  state->isOver = true;
  RunFrames(3, kFrame);
  ASSERT_GT(Scale(), 1);
  ASSERT_LT(Scale(), 1.02f);
  feedback->SetEnabled(false);
  feedback->InitFromPoolBeforeEnable();
  EXPECT_FALSE(feedback->showFeedback);
  EXPECT_FALSE(feedback->isOver);
  EXPECT_FALSE(feedback->isPressed);
  EXPECT_FALSE(feedback->lastShowFeedback);
  feedback->SetEnabled(true);
  EXPECT_FLOAT_EQ(Scale(), 1);
  state->isOver = false;
  RunFrames(20, kFrame);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

// A feedback without an InputState fails for that instance, naming its object.
TEST_F(InputFeedbackTest, AnInputStateIsNeeded) {
  auto& bare = Make("Bare").AddComponent<InputFeedback>();
  try {
    InputFeedbackUpdateSystem().OnUpdateInstance(bare);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("'Bare' has no InputState"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kestrune

#include "mechanics/schemes/input_falling_characters.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/loop/clock.h"
#include "engine/physics/physics_2d.h"
#include "scenes/values/int_value.h"
#include "tests/input/input_test_fixture.h"
#include "tests/mechanics/hole_fall_fixture.h"

namespace kestrune {
namespace {

using Dir = CharacterFallingInHoleInputDir;

class InputFallingCharactersTest : public testing::InputTest {
 protected:
  InputFallingCharactersTest() : InputTest(testing::HoleFallTypes()) {}
  void SetUp() override {
    InputTest::SetUp();
    engine::GameObject& schemeObject = Make("Scheme");
    scheme = &schemeObject.AddComponent<Input_FallingCharacters>();
    counter = &schemeObject.AddComponent<IntValue>();
    engine::Physics2D::SetGravity({0, 0});
  }
  // A kid that nothing moves but the pushes (the world steps only when the test says so), with
  // its direction free to change.
  testing::HoleKid Kid(const std::string& name, float x, float y, float radius) {
    testing::HoleKid kid = testing::HoleKid::Make(Make(name), x, y, radius);
    kid.input.lastInputTime = engine::Clock::time() - 1;
    return kid;
  }
  // One finger pressed for `frames` frames from the next one on, starting at `from` (world) and
  // moving by `step` world units per frame, then lifted.
  void Swipe(glm::vec2 from, glm::vec2 step, int frames) {
    std::string text = R"({"frames": [)";
    for (int i = 0; i < frames; ++i) {
      const glm::vec2 p = from + step * static_cast<float>(i);
      if (i > 0) text += ", ";
      text += R"({"frame": )" + std::to_string(engine::Clock::frameCount() + 1 + i) + R"(, "touches": [{"id": 0, "position": )" +
              At(p.x, p.y) + "}]}";
    }
    text += R"(, {"frame": )" + std::to_string(engine::Clock::frameCount() + 1 + frames) + R"(, "touches": []})";
    Script(text + "]}");
  }
  glm::vec2 FingerVelocity() const { return glm::vec2(StateOf<InputHandlePositionState>(0).velocity); }

  Input_FallingCharacters* scheme = nullptr;
  IntValue* counter = nullptr;
};

// A slow swipe sets the preferred direction. Within 0.3 s of that change a fast swipe the
// other way is ignored, yet the push and the swipe speed go on every pressed frame; after the
// lock the swipe turns the kid round and counts again.
TEST_F(InputFallingCharactersTest, SlowSwipeSetsPreferredAndTheLockHoldsForPointThreeSeconds) {
  testing::HoleKid kid = Kid("Kid", 0, 0, 3);
  ASSERT_EQ(kid.input.inputDir, Dir::Down);
  Swipe({-1, 1}, {0.1f, -0.1f}, 40);  // 6 units per second: slow under the default 30
  RunFrames(2);
  EXPECT_EQ(kid.input.inputDir, Dir::Up);
  EXPECT_EQ(scheme->clickedCharacters, 1);
  EXPECT_EQ(counter->value, 1);
  const float changedAt = kid.input.lastInputTime;
  EXPECT_NEAR(changedAt, engine::Clock::time() - engine::Clock::deltaTime(), 1e-4);

  scheme->swipeVelocity = 3;  // the same finger now swipes fast downward
  for (int frame = 0; frame < 15; ++frame) {
    RunFrames(1);
    ASSERT_LT(FingerVelocity().y, -3);
    EXPECT_EQ(kid.input.inputDir, Dir::Up) << frame;
    EXPECT_NEAR(glm::length(kid.fall.inputSpeed - FingerVelocity()), 0, 1e-4) << frame;
  }
  EXPECT_LT(engine::Clock::time() - changedAt, 0.3f);
  EXPECT_EQ(scheme->clickedCharacters, 1);
  RunFrames(5);
  EXPECT_EQ(kid.input.inputDir, Dir::Down);
  EXPECT_GT(kid.input.lastInputTime - changedAt, 0.3f);
  EXPECT_EQ(scheme->clickedCharacters, 2);
  EXPECT_EQ(counter->value, 2);

  // Every pressed frame pushed the kid along the finger: right and down.
  kid.body.linearDrag = 0;
  engine::Physics2D::Simulate(0.02f);
  EXPECT_GT(kid.body.velocity().x, 0);
  EXPECT_LT(kid.body.velocity().y, 0);
}

// A fast upward swipe holds a kid even when Down is preferred; the swipe speed is capped at 10.
// A kid without a switch is pushed but never counted; a kid out of the finger's reach is not
// touched at all.
TEST_F(InputFallingCharactersTest, FastSwipeUpHoldsAndOnlyTouchedKidsArePushed) {
  scheme->preferredInput = Dir::Down;
  testing::HoleKid kid = Kid("Kid", 0, 0, 4);
  engine::GameObject& loose = Make("Loose");
  loose.transform().SetLocalPosition({0.5f, 0, 0});
  auto& looseBody = loose.AddComponent<engine::Rigidbody2D>();
  loose.AddComponent<engine::CircleCollider2D>().radius = 4;
  auto& looseFall = loose.AddComponent<CharacterFallingInHole>();
  testing::HoleKid far = Kid("Far", 20, 0, 1);
  Swipe({0, -3}, {0, 1}, 6);  // 60 units per second upward
  RunFrames(4);
  ASSERT_GT(FingerVelocity().y, 30);
  EXPECT_EQ(kid.input.inputDir, Dir::Up);
  EXPECT_EQ(scheme->clickedCharacters, 1);
  EXPECT_NEAR(glm::length(kid.fall.inputSpeed), CharacterFallingInHole::kMaxInputSpeed, 1e-4);
  EXPECT_GT(kid.fall.inputSpeed.y, 0);
  EXPECT_NEAR(glm::length(looseFall.inputSpeed), CharacterFallingInHole::kMaxInputSpeed, 1e-4);
  EXPECT_EQ(far.fall.inputSpeed, glm::vec2(0, 0));
  EXPECT_EQ(far.input.inputDir, Dir::Down);

  engine::Physics2D::Simulate(0.02f);
  EXPECT_GT(kid.body.velocity().y, 0);
  EXPECT_GT(looseBody.velocity().y, 0);
  EXPECT_EQ(far.body.velocity(), glm::vec2(0, 0));
}

// Once the finger is lifted nothing is pushed or switched any more.
TEST_F(InputFallingCharactersTest, ALiftedFingerNeitherPushesNorSwitches) {
  testing::HoleKid kid = Kid("Kid", 0, 0, 3);
  Swipe({0, 0}, {0, 0}, 2);
  RunFrames(2);
  ASSERT_EQ(kid.input.inputDir, Dir::Up);
  RunFrames(2);  // the finger's touch ends in the frame after its last entry
  ASSERT_TRUE(!HandleOf(0) || !StateOf<InputHandlePressedState>(0).IsPointerPressed());
  kid.input.inputDir = Dir::Down;
  kid.input.lastInputTime = engine::Clock::time() - 1;
  kid.fall.inputSpeed = {0, 0};
  RunFrames(5);
  EXPECT_EQ(kid.input.inputDir, Dir::Down);
  EXPECT_EQ(kid.fall.inputSpeed, glm::vec2(0, 0));
  EXPECT_EQ(scheme->clickedCharacters, 1);
}

}  // namespace
}  // namespace kestrune

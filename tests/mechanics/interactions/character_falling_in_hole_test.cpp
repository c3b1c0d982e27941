#include "mechanics/interactions/hole_fall/character_falling_in_hole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "characters/spawning/spawn_components.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/core/files/resources.h"
#include "engine/loop/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/frame_tick/physics_manager.h"
#include "framework/platform/layer_manager.h"
#include "mechanics/interactions/hole_fall/character_falling_in_hole_input.h"
#include "mechanics/interactions/mechanics_spawn_utils.h"
#include "tests/mechanics/hole_fall_fixture.h"

namespace kestrune {
namespace {

using Dir = CharacterFallingInHoleInputDir;
using Mode = CharacterFallingInHoleMode;

class CharacterFallingInHoleTest : public testing::GameFixture {
 protected:
  CharacterFallingInHoleTest() : GameFixture(testing::HoleFallTypes()) {}
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
    RunFrames(1);  // builds the systems
  }
  testing::HoleKid Kid(const std::string& name = "Kid", float x = 0, float y = 0) {
    testing::HoleKid kid = testing::HoleKid::Make(Make(name), x, y);
    kid.body.gravityScale = 0;
    return kid;
  }
  static void Step() { CharacterFallingInHole::PhysicsSys().OnUpdate(); }
};

// Spin = (rotationSpeed x base rate + speed spin + swipe length x 25) x direction, the speed
// spin growing over 5..10 of fall speed; the swipe read is the one before this step's decay.
TEST_F(CharacterFallingInHoleTest, SpinAddsBaseRateFallSpeedAndSwipe) {
  struct Row {
    glm::vec2 velocity;
    glm::vec2 swipe;
    float dir;
    float expected;  // degrees per second
  };
  const std::vector<Row> rows = {
      {{0, 0}, {0, 0}, 1, 45},       // resting: base rate only
      {{0, -4.9f}, {0, 0}, 1, 45},   // slower than 5: no speed spin
      {{0, -7.5f}, {0, 0}, 1, 135},  // half way
      {{6, -8}, {0, 0}, -1, -225},   // 10: the full 180
      {{0, -40}, {0, 0}, 1, 225},    // faster stays at the full 180
      {{0, 0}, {6, 8}, -1, -295},    // a fresh swipe of length 10 adds 250
  };
  testing::HoleKid kid = Kid();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    kid.fall.rotationDir = row.dir;
    kid.fall.rotationSpeedNormalized = 0.5f;
    kid.fall.inputSpeed = row.swipe;
    kid.body.SetVelocity(row.velocity);
    Step();
    EXPECT_NEAR(kid.body.angularVelocity(), row.expected, 1e-2);
  }
}

// The swipe decays toward zero by 10 x the frame's delta time per step, keeping its direction,
// and never overshoots into the opposite direction.
TEST_F(CharacterFallingInHoleTest, SwipeDecaysTowardZeroWithoutOvershoot) {
  testing::HoleKid kid = Kid();
  const float step = 10 * engine::Clock::deltaTime();
  ASSERT_GT(step, 0);
  kid.fall.inputSpeed = {6, 8};
  Step();
  EXPECT_NEAR(kid.fall.inputSpeed.x, 6 * (10 - step) / 10, 1e-5);
  EXPECT_NEAR(kid.fall.inputSpeed.y, 8 * (10 - step) / 10, 1e-5);
  kid.fall.inputSpeed = {0, step * 0.5f};
  Step();
  EXPECT_EQ(kid.fall.inputSpeed, glm::vec2(0, 0));
  Step();  // zero stays zero, not NaN
  EXPECT_EQ(kid.fall.inputSpeed, glm::vec2(0, 0));
  EXPECT_TRUE(std::isfinite(kid.body.angularVelocity()));
}

TEST_F(CharacterFallingInHoleTest, GravityAndDragFollowModeAndDirection) {
  struct Row {
    Mode mode;
    Dir dir;
    float gravityScale, drag;
  };
  const std::vector<Row> rows = {{Mode::Slowdown, Dir::Up, 1, 6},
                                 {Mode::Slowdown, Dir::Down, 2, 1},
                                 {Mode::Release, Dir::Up, 4, 12},
                                 {Mode::Release, Dir::Down, 4, 0}};
  testing::HoleKid kid = Kid();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(engine::EnumName(row.mode)) + " " + std::string(engine::EnumName(row.dir)));
    kid.fall.mode = row.mode;
    kid.input.inputDir = row.dir;
    Step();
    EXPECT_EQ(kid.body.gravityScale, row.gravityScale);
    EXPECT_EQ(kid.body.linearDrag, row.drag);
  }
}

// Only characters with both a body and an input switch are driven.
TEST_F(CharacterFallingInHoleTest, CharactersWithoutBodyOrSwitchAreLeftAlone) {
  engine::GameObject& noSwitch = Make("NoSwitch");
  auto& body = noSwitch.AddComponent<engine::Rigidbody2D>();
  noSwitch.AddComponent<CharacterFallingInHole>();
  engine::GameObject& noBody = Make("NoBody");
  noBody.AddComponent<CharacterFallingInHole>();
  noBody.AddComponent<CharacterFallingInHoleInputSwitch>();
  Step();
  EXPECT_EQ(body.gravityScale, 1);
  EXPECT_EQ(body.linearDrag, 0);
}

// A mode outside the enum (only code can set one) is an argument error naming the object,
// raised after the spin is set.
TEST_F(CharacterFallingInHoleTest, UnknownModeThrowsAfterTheSpinIsSet) {
  testing::HoleKid kid = Kid("Odd");
  kid.fall.rotationDir = 1;
  kid.fall.rotationSpeedNormalized = 1;
  kid.fall.mode = static_cast<Mode>(2);
  try {
    Step();
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("'Odd'"), std::string::npos) << e.what();
  }
  EXPECT_NEAR(kid.body.angularVelocity(), 90, 1e-2);
  EXPECT_EQ(kid.body.gravityScale, 0);  // untouched
}

// Each enable draws the direction first, then the base rate, from the shared random source.
TEST_F(CharacterFallingInHoleTest, EnableDrawsDirectionThenBaseRateEachTime) {
  constexpr int kKids = 24;
  engine::Random::InitState(11);
  std::vector<std::pair<float, float>> expected;
  for (int i = 0; i < kKids; ++i) {
    const float dir = engine::Random::value() > 0.5f ? 1.0f : -1.0f;
    expected.emplace_back(dir, engine::Random::value());
  }
  engine::Random::InitState(11);
  std::vector<CharacterFallingInHole*> kids;
  for (int i = 0; i < kKids; ++i) kids.push_back(&Make("Kid").AddComponent<CharacterFallingInHole>());
  bool both = false;
  for (int i = 0; i < kKids; ++i) {
    EXPECT_EQ(kids[i]->rotationDir, expected[i].first) << i;
    EXPECT_EQ(kids[i]->rotationSpeedNormalized, expected[i].second) << i;
    both |= kids[i]->rotationDir != kids[0]->rotationDir;
  }
  EXPECT_TRUE(both);
  // A reused character draws anew.
  kids[0]->SetEnabled(false);
  engine::Random::InitState(11);
  engine::Random::value();
  engine::Random::value();
  kids[0]->SetEnabled(true);
  EXPECT_EQ(kids[0]->rotationDir, expected[1].first);
  EXPECT_EQ(kids[0]->rotationSpeedNormalized, expected[1].second);
}

// A held Slowdown kid drops in the first frame more than holdDelay after its last change; a
// Release kid is never dropped by itself.
TEST_F(CharacterFallingInHoleTest, AutoReleaseDropsHeldSlowdownKidsAfterTheDelay) {
  testing::HoleKid slow = Kid("Slow");
  testing::HoleKid release = Kid("Release");
  for (testing::HoleKid* kid : {&slow, &release}) {
    kid->object.AddComponent<CharacterFallingInHoleInputAutoRelease>();
    kid->input.inputDir = Dir::Up;
    kid->input.lastInputTime = engine::Clock::time();
  }
  release.fall.mode = Mode::Release;
  const float start = engine::Clock::time();
  RunFrames(16, 0.25);  // exactly 4 s later: not more than the delay
  ASSERT_FLOAT_EQ(engine::Clock::time() - start, 4.0f);
  EXPECT_EQ(slow.input.inputDir, Dir::Up);
  RunFrames(1, 0.25);
  EXPECT_EQ(slow.input.inputDir, Dir::Down);
  RunFrames(40, 0.25);
  EXPECT_EQ(release.input.inputDir, Dir::Up);
}

// The spawn setting gives each new kid its mode and the start direction that goes with it;
// without the setting nothing changes, and a kid without the falling component is named in an
// error while the others are still set up.
TEST_F(CharacterFallingInHoleTest, SpawnAppliesTheFallingModeSetting) {
  struct Row {
    Mode mode;
    Dir dir;
  };
  for (const Row row : {Row{Mode::Slowdown, Dir::Down}, Row{Mode::Release, Dir::Up}}) {
    testing::HoleKid kid = Kid();
    kid.fall.mode = row.mode == Mode::Slowdown ? Mode::Release : Mode::Slowdown;
    kid.input.inputDir = row.dir == Dir::Up ? Dir::Down : Dir::Up;
    engine::GameObject& plain = Make("Plain");
    engine::GameObject& settings = Make("Settings");
    settings.AddComponent<CharacterSpawnSetting_Falling_Mode>().mode = row.mode;
    FastList<engine::GameObject*> objects;
    objects.Add(&plain);
    objects.Add(&kid.object);
    engine::LogCapture capture;
    CharacterFallingInHoleSpawnUtils::Init(objects, settings);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "'Plain'"));
    EXPECT_EQ(kid.fall.mode, row.mode);
    EXPECT_EQ(kid.input.inputDir, row.dir);
  }
  testing::HoleKid kid = Kid();
  kid.fall.mode = Mode::Release;
  kid.input.inputDir = Dir::Down;
  FastList<engine::GameObject*> objects;
  objects.Add(&kid.object);
  CharacterFallingInHoleSpawnUtils::Init(objects, Make("NoSetting"));
  EXPECT_EQ(kid.fall.mode, Mode::Release);
  EXPECT_EQ(kid.input.inputDir, Dir::Down);
}

// The shaft's kid template, stepped by the fixed-step physics: a Slowdown kid that nobody has
// swiped falls at gravity scale 2 and drag 1 from its first step, spinning.
TEST_F(CharacterFallingInHoleTest, HoleKidTemplateFallsDroppedFromTheStart) {
  engine::GameObject& managers = Make("Managers");
  managers.AddComponent<FrameTickManager>().fps = 24;
  managers.AddComponent<PhysicsManager>().physicsUpdateUpdateFrequency = PhysicsUpdateFrequency::FixedUpdate;
  managers.AddComponent<LayerManager>();
  const auto kidTemplate = engine::Resources::Load<engine::Template>("templates/hole_kid.json");
  engine::GameObject& kid = engine::Instantiate(*kidTemplate, nullptr, scene);
  auto* body = kid.GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  body->SetPosition({0, 5});
  ASSERT_NE(kid.GetComponent<CharacterFallingInHoleInputAutoRelease>(), nullptr);
  EXPECT_EQ(kid.GetComponent<CharacterFallingInHole>()->mode, Mode::Slowdown);
  EXPECT_EQ(kid.GetComponent<CharacterFallingInHoleInputSwitch>()->inputDir, Dir::Down);
  RunFrames(30);
  EXPECT_EQ(body->gravityScale, 2);
  EXPECT_EQ(body->linearDrag, 1);
  EXPECT_LT(body->position().y, 4);
  EXPECT_NE(body->angularVelocity(), 0);
}

}  // namespace
}  // namespace kestrune

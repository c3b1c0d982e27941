#include "characters/states/character_state_pointing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "animation_sound/animation/animation_math_util.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "characters/states/character_pointing_side_data.h"
#include "characters/states/character_pointing_state.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_manager.h"
#include "characters/states/character_state_talking.h"
#include "characters/states/character_state_utils.h"
#include "engine/platform/log.h"
#include "geometry/math/float_math.h"
#include "mechanics/character_parts/talking_object.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

using Side = CharacterStatePointing::Side;
using Utils = CharacterStatePointingUtils;
using PointingUtils = CharacterPointingStateUtils;

// The kid's arms as authored: right -112.5..112.5 and left 67.5..292.5 (view degrees).
class CharacterStatePointingTest : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseKidAnimations();
    kid = &Spawn({0, 0});
  }

  CharacterStatePointing& pointing() const { return *kid->animationFsm->GetState<CharacterStatePointing>(); }
  CharacterPointingState& request() const { return kid->pointingState.ref(); }
  SpriteAnimationPlayer& player() const { return kid->animationPlayer.ref(); }
  ComponentFSM& fsm() const { return kid->animationFsm.ref(); }
  float& lookAngle() const { return kid->animationPlayerDirectionComponent.ref().lookDirectionAngle; }

  static std::string Name(const SpriteAnimationRef& anim) {
    if (!anim) return "none";
    const std::string& path = anim.path();
    return path.substr(path.rfind('/') + 1, path.size() - path.rfind('/') - 6);
  }
  std::string Current() const { return Name(player().currentAnim); }
  std::vector<std::string> Queue() const {
    std::vector<std::string> names;
    for (const auto& item : player().animQueue) names.push_back(Name(item.animation));
    return names;
  }
  SpriteAnimationPlayer::QueueItem& QueueItemNamed(const std::string& name) {
    for (auto& item : player().animQueue)
      if (Name(item.animation) == name) return item;
    throw std::runtime_error("nothing queued named " + name);
  }

  // Points along an angle of the ground: a direction on screen is foreshortened on y.
  void PointAlong(float groundAngle) {
    const float a = glm::radians(groundAngle);
    PointingUtils::SetPointAtDirection(request(), glm::vec2(std::cos(a), std::sin(a) * AnimationMathUtil::yScaleFactor));
  }
  // Pointing along a ground angle, put straight into the state with that arm up.
  void PointStraightAt(float angle, Side preferred) {
    pointing().preferredSide = preferred;
    PointAlong(angle);
    CharacterStateUtils::ResetWithState<CharacterStatePointing>(*kid);
  }
  void Update() { Utils::SetTargetSideIfNeeded(pointing()); }
  template <class T>
  bool Requested() const {
    return fsm().nextState() == fsm().GetState<T>();
  }

  Character* kid = nullptr;
};

// An arm's range tests: the ends count as reached, validity reaches a tenth of a degree past
// them, and a clamp brings an angle past an end back onto it, whichever way it is written.
TEST(CharacterPointingSideData, RangeTestsAcrossTheEndsOfTheArc) {
  CharacterPointingSideData right;
  right.minBase = -101.25f;
  right.maxBase = 101.25f;
  right.UpdateDerived();
  EXPECT_EQ(right.min, -112.5f);
  EXPECT_EQ(right.max, 112.5f);
  EXPECT_EQ(right.minExitAngle(), -123.75f);
  EXPECT_EQ(right.maxExitAngle(), 123.75f);
  CharacterPointingSideData left;
  left.minBase = 78.75f;
  left.maxBase = 281.25f;
  left.UpdateDerived();
  struct Case {
    const CharacterPointingSideData* arm;
    float angle;
    bool reachedMin, reachedMax, valid;
    float clamped;
  };
  const Case cases[] = {
      {&right, 0, false, false, true, 0},
      {&right, 112.5f, false, true, true, 112.5f},
      {&right, 112.55f, false, true, true, 112.5f},
      {&right, 112.7f, false, true, false, 112.5f},
      {&right, -112.5f, true, false, true, -112.5f},
      {&right, -113, true, false, false, -112.5f},
      {&right, 472.5f, false, true, true, 112.5f},   // a turn later
      {&right, -170, true, false, false, -112.5f},  // nearer the min end
      {&left, 180, false, false, true, 180},
      {&left, -90, false, false, true, -90},  // 270 written the other way
      {&left, 67.5f, true, false, true, 67.5f},
      {&left, 60, true, false, false, 67.5f},
      {&left, 300, false, true, false, 292.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.arm == &right ? "right " : "left ") << c.angle);
    EXPECT_EQ(c.arm->ReachedMin(c.angle), c.reachedMin);
    EXPECT_EQ(c.arm->ReachedMax(c.angle), c.reachedMax);
    EXPECT_EQ(c.arm->IsValid(c.angle), c.valid);
    EXPECT_EQ(c.arm->ClampAngle(c.angle), c.clamped);
  }
}

// Put straight into pointing, the arm for the view angle is up at once with no raising: the
// view angle is the ground angle less the camera's turn, and where both arms fit the kid uses
// the one it prefers.
TEST_F(CharacterStatePointingTest, ArmChoiceByViewAngle) {
  engine::GameObject& camera = Make("CameraRoot");
  kid->animationPlayerRendering->cameraRoot = &camera;
  struct Case {
    float cameraAngle;
    float worldAngle;
    Side preferred;
    Side expected;
  };
  const Case cases[] = {
      {0, 0, Side::Left, Side::Right},    {0, 180, Side::Right, Side::Left},  {0, 90, Side::Left, Side::Left},
      {0, 90, Side::Right, Side::Right},  {0, -90, Side::Left, Side::Left},   {0, -90, Side::Right, Side::Right},
      {90, 90, Side::Left, Side::Right},  {90, 0, Side::Right, Side::Right},  {90, 0, Side::Left, Side::Left},
      {180, 0, Side::Right, Side::Left},  {-90, 90, Side::Right, Side::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "camera " << c.cameraAngle << ", pointing at " << c.worldAngle);
    camera.transform().SetRotationZ(c.cameraAngle);
    PointStraightAt(c.worldAngle, c.preferred);
    EXPECT_EQ(pointing().currentSide, c.expected);
    EXPECT_EQ(Current(), c.expected == Side::Right ? "point#right" : "point#left");
    EXPECT_TRUE(Queue().empty());
    EXPECT_FALSE(pointing().transitionIsActive);
    EXPECT_NEAR(WrappedDeltaAngle(lookAngle(), c.worldAngle), 0, 1e-3f);
  }
}

TEST_F(CharacterStatePointingTest, TargetSideWithoutAnyFittingArmIsAnErrorNamingTheAngle) {
  auto narrow = std::make_shared<CharacterPointingSideData>();
  narrow->minBase = 10;
  narrow->maxBase = 30;
  narrow->UpdateDerived();
  pointing().leftSideData = {narrow, "narrow"};
  pointing().rightSideData = {};
  EXPECT_EQ(Utils::GetTargetSide(pointing(), 20), Side::Left);
  try {
    Utils::GetTargetSide(pointing(), 180.5f);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Can't find valid pointing arm180.5");
  }
}

// From standing, a request puts the kid into pointing on a tick; the arm is raised by the next
// update and held out once the raise has played, and the kid counts as idle only then.
TEST_F(CharacterStatePointingTest, RaisesTheArmFromStandingAndHoldsIt) {
  fsm().SetStateByType<CharacterStateIdle>();
  ComponentFSM::ChangeStateNow(fsm());
  RunFrames(3);
  pointing().preferredSide = Side::Left;
  PointingUtils::SetPointAtDirection(request(), 0.0f);
  for (int i = 0; i < 10 && fsm().currentState() != &pointing(); ++i) RunFrames(1);
  ASSERT_EQ(fsm().currentState(), &pointing());
  RunFrames(1);
  EXPECT_EQ(pointing().currentSide, Side::Right);
  EXPECT_TRUE(pointing().transitionIsActive);
  EXPECT_FALSE(kid->stateManager->isIdle);
  std::vector<std::string> queue = Queue();
  ASSERT_GE(queue.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(queue.end() - 2, queue.end()),
            (std::vector<std::string>{"stand_to_point#right", "point#right"}));
  for (int i = 0; i < 60 && pointing().transitionIsActive; ++i) RunFrames(1);
  EXPECT_FALSE(pointing().transitionIsActive);
  EXPECT_TRUE(kid->stateManager->isIdle);
  EXPECT_EQ(Current(), "point#right");
  EXPECT_EQ(fsm().currentState(), &pointing());
}

// An angle at or past the end of the arm's range changes arms through that end's exit
// animation, after which the kid looks at the exit angle; the new arm is held out at the end.
TEST_F(CharacterStatePointingTest, SwitchesArmsThroughTheExitAtTheEndPassed) {
  struct Case {
    const char* name;
    float from, to;
    Side preferred, first, second;
    const char* exit;
    float lookAfterExit;
  };
  const Case cases[] = {
      {"past the right arm's max", 100, 120, Side::Right, Side::Right, Side::Left, "point_exit#right", 123.75f},
      {"exactly at the right arm's max", 100, 112.5f, Side::Right, Side::Right, Side::Left, "point_exit#right", 123.75f},
      {"past the right arm's min", -100, -120, Side::Right, Side::Right, Side::Left, "point_exit#right", -123.75f},
      {"past the left arm's min", 80, 60, Side::Left, Side::Left, Side::Right, "point_exit#left", 56.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointStraightAt(c.from, c.preferred);
    ASSERT_EQ(pointing().currentSide, c.first);
    PointAlong(c.to);
    Update();
    EXPECT_EQ(pointing().currentSide, c.second);
    EXPECT_TRUE(pointing().transitionIsActive);
    const std::string held = c.second == Side::Right ? "point#right" : "point#left";
    EXPECT_EQ(Queue(), (std::vector<std::string>{c.exit, held}));
    QueueItemNamed(c.exit).onFinished();
    EXPECT_NEAR(lookAngle(), c.lookAfterExit, 1e-3f);
    // While the change plays the arm stays: no further change is queued.
    PointAlong(c.from);
    Update();
    EXPECT_EQ(Queue(), (std::vector<std::string>{c.exit, held}));
    QueueItemNamed(held).onFinished();
    EXPECT_FALSE(pointing().transitionIsActive);
  }
}

// A jump of up to 60 degrees between the look and the target keeps the arm and turns toward
// the target at 270 degrees a second; a larger one drops the arm, and the next update raises
// the arm that fits.
TEST_F(CharacterStatePointingTest, DropsTheArmOnAJumpOfMoreThan60Degrees) {
  RunFrames(1);  // a frame of 1/60 s
  struct Case {
    float look;
    bool drops;
  };
  for (const Case& c : {Case{-60, false}, Case{60, false}, Case{-61, true}, Case{61, true}}) {
    SCOPED_TRACE(c.look);
    PointStraightAt(0, Side::Left);
    lookAngle() = c.look;
    Update();
    if (!c.drops) {
      EXPECT_EQ(pointing().currentSide, Side::Right);
      EXPECT_TRUE(Queue().empty());
      EXPECT_NEAR(lookAngle(), c.look - std::copysign(4.5f, c.look), 1e-3f);
      continue;
    }
    EXPECT_EQ(pointing().currentSide, Side::None);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"point_to_stand#right", "stand"}));
    QueueItemNamed("stand").onFinished();
    Update();
    EXPECT_EQ(pointing().currentSide, Side::Right);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"point_to_stand#right", "stand", "stand_to_point#right",
                                                  "point#right"}));
  }
}

// When the request ends the arm is lowered; once that has played the kid goes back to Idle.
TEST_F(CharacterStatePointingTest, LowersTheArmAndStandsWhenTheRequestEnds) {
  PointStraightAt(180, Side::Right);
  PointingUtils::SetPointAtNothing(request());
  Update();
  EXPECT_EQ(pointing().currentSide, Side::None);
  EXPECT_EQ(Queue(), (std::vector<std::string>{"point_to_stand#left", "stand"}));
  Update();
  EXPECT_FALSE(Requested<CharacterStateIdle>());
  QueueItemNamed("stand").onFinished();
  Update();
  EXPECT_TRUE(Requested<CharacterStateIdle>());
}

// While talking at the arm's boil angle the talking variant is held out instead.
TEST_F(CharacterStatePointingTest, TalkingAtTheBoilAngleShowsTheTalkingArm) {
  PointStraightAt(0, Side::Left);
  kid->talkingObject->SetState(TalkingObject::State::Talking);
  Update();
  EXPECT_EQ(Current(), "point#right+boil");
  request().pointAngleRandomization = 1;  // the look turns off the boil angle
  Update();
  EXPECT_EQ(Current(), "point#right");
}

// A talking kid asked to point stops talking to point; a standing one starts pointing before
// it would talk.
TEST_F(CharacterStatePointingTest, PointingComesBeforeTalking) {
  kid->talkingObject->SetEnabled(true);
  kid->talkingObject->SetState(TalkingObject::State::Talking);
  fsm().SetStateByType<CharacterStateTalking>();
  ComponentFSM::ChangeStateNow(fsm());
  PointingUtils::SetPointAtDirection(request(), 0.0f);
  for (int i = 0; i < 20 && fsm().currentState() != &pointing(); ++i) RunFrames(1);
  EXPECT_EQ(fsm().currentState(), &pointing());
}

// The mended fault: a kid whose arms fit no angle it is asked for keeps no arm and reports it
// once, and the state systems go on for the other kids in the same frames.
TEST_F(CharacterStatePointingTest, NoFittingArmIsReportedOncePerKidAndTheOthersGoOn) {
  auto narrow = std::make_shared<CharacterPointingSideData>();
  narrow->minBase = 0;
  narrow->maxBase = 20;
  narrow->UpdateDerived();
  std::vector<Character*> kids = {kid, &Spawn({2, 0}), &Spawn({4, 0})};
  for (int i = 0; i < 2; ++i) {
    auto& state = *kids[i]->animationFsm->GetState<CharacterStatePointing>();
    state.leftSideData = state.rightSideData = {narrow, "narrow"};
  }
  engine::LogCapture log;
  for (Character* k : kids) {
    k->animationFsm->SetStateByType<CharacterStateIdle>();
    ComponentFSM::ChangeStateNow(k->animationFsm.ref());
    PointingUtils::SetPointAtDirection(k->pointingState.ref(), glm::vec2(-1, 0));
  }
  // One of them put straight into pointing: the same report, no error out of the state change.
  CharacterStateUtils::ResetWithState<CharacterStatePointing>(*kids[1]);
  RunFrames(60);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
  for (const std::string& line : log.Texts(engine::LogLevel::Error))
    EXPECT_NE(line.find("Can't find valid pointing arm"), std::string::npos) << line;
  for (int i = 0; i < 2; ++i) {
    auto& state = *kids[i]->animationFsm->GetState<CharacterStatePointing>();
    EXPECT_EQ(kids[i]->animationFsm->currentState(), &state);
    EXPECT_EQ(state.currentSide, Side::None);
  }
  auto& fine = *kids[2]->animationFsm->GetState<CharacterStatePointing>();
  EXPECT_EQ(kids[2]->animationFsm->currentState(), &fine);
  EXPECT_EQ(fine.currentSide, Side::Left);
}

}  // namespace
}  // namespace kestrune

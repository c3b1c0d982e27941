#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

#include "characters/entity/character_actions.h"
#include "characters/states/character_state_manager.h"
#include "engine/platform/log.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/schemes/input_point_to_closest.h"
#include "mechanics/schemes/input_that_way.h"
#include "mechanics/schemes/input_this_way.h"
#include "mechanics/schemes/input_two_dir_pointing.h"
#include "mechanics/schemes/input_two_dir_pointing_simple.h"
#include "mechanics/talking/talking_object_utils.h"
#include "scenes/values/action_state.h"
#include "scenes/values/float_value.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"
#include "tests/mechanics/schemes/pointing_dialogue_fixture.h"

namespace kestrune {
namespace {

using Dir = ThiswayThatwayUtils::PointingDirection;
using Progress = Input_TwoDirPointing::ProgressState;
const std::set<std::string> kAgreeThatway{"talk_yes", "talk_thatway", "talk_agreed"};

bool Near(glm::vec2 a, glm::vec2 b) { return glm::distance(a, b) < 1e-5f; }

class PointingDialoguesTest : public testing::PointingDialogueFixture {
 protected:
  void SetUp() override {
    PointingDialogueFixture::SetUp();
    sceneObject = &Make("Scene");
    angle = &sceneObject->AddComponent<SceneState_Angle>();
    input = &Make("Input");
  }
  FinishedState& Finished() { return *input->GetComponent<FinishedState>(); }
  void AddSceneReference() { input->AddComponent<GameSceneReference>().sceneObject = sceneObject; }
  template <class Action>
  static bool Has(const Character& c) {
    return dynamic_cast<const CharacterIntent<Action>*>(c.intents().currentIntent().get()) != nullptr;
  }

  engine::GameObject* sceneObject = nullptr;
  SceneState_Angle* angle = nullptr;
  engine::GameObject* input = nullptr;
};

// The first update idles the group; the first tap on an idle kid makes it point away from the
// origin with the this-way line, and later taps do nothing; the line's end finishes the scene
// and saves the angle.
TEST_F(PointingDialoguesTest, ThisWayTakesTheFirstTapOnAnIdleKid) {
  auto& scheme = input->AddComponent<Input_ThisWay>();
  input->AddComponent<FinishedState>();
  AddSceneReference();
  scheme.groupObject = groupObject;
  Character& a = Kid({0, 3});
  Character& b = Kid({-4, 0});
  scheme.OnUpdate();
  EXPECT_TRUE(scheme.didIdle);
  EXPECT_TRUE(Has<IdleAction>(a) && Has<IdleAction>(b));

  a.stateManager->isIdle = false;
  Tap(scheme, a);
  EXPECT_EQ(Line(a), "") << "a busy kid is not asked";
  b.stateManager->isIdle = true;
  Tap(scheme, b, InputEventType::Down);
  EXPECT_EQ(Line(b), "") << "only a tap counts";
  Tap(scheme, b);
  EXPECT_EQ(Line(b), "talk_thisway");
  EXPECT_TRUE(Near(Pointed(b), {-1, 0}));
  EXPECT_TRUE(scheme.finished);
  a.stateManager->isIdle = true;
  Tap(scheme, a);
  EXPECT_EQ(Line(a), "");
  EXPECT_FALSE(Finished().isFinished);
  EndLine(b);
  EXPECT_TRUE(Finished().isFinished);
  EXPECT_FLOAT_EQ(angle->angle, 180);
}

// A missing scene reference is an error naming the scheme's object, and the kid says nothing.
TEST_F(PointingDialoguesTest, ThisWayAndThatWayNeedTheirCompanions) {
  Character& a = Kid({1, 0});
  a.stateManager->isIdle = true;
  auto& thisWay = input->AddComponent<Input_ThisWay>();
  try {
    Tap(thisWay, a);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Input"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("GameSceneReference"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(thisWay.finished);
  engine::GameObject& other = Make("Other");
  auto& thatWay = other.AddComponent<Input_ThatWay>();
  other.AddComponent<GameSceneReference>();
  EXPECT_THROW(Tap(thatWay, a), std::runtime_error) << "no FinishedState";
  EXPECT_EQ(Line(a), "");
  EXPECT_EQ(Pointing(a).pointAtMode, CharacterPointAtMode::NotPointing);
}

// The first speaker says this way (again, if tapped again); nobody is heard while one of the
// group talks; another kid disagrees, and its line's end finishes the scene along its way.
TEST_F(PointingDialoguesTest, ThatWayEndsWithTheDisagreeingKid) {
  auto& scheme = input->AddComponent<Input_ThatWay>();
  input->AddComponent<FinishedState>();
  AddSceneReference();
  Character& a = Kid({3, 0});
  Character& b = Kid({0, -2});
  Tap(scheme, a);
  EXPECT_EQ(Line(a), "talk_thisway");
  EXPECT_EQ(scheme.thisWayCharacter.get(), &a);
  Tap(scheme, b);
  EXPECT_EQ(Line(b), "") << "a is still talking";
  EndLine(a);
  Tap(scheme, a);
  EXPECT_EQ(Line(a), "talk_thisway");
  EndLine(a);
  Tap(scheme, b);
  EXPECT_EQ(Line(b), "talk_nothatway");
  EXPECT_TRUE(Near(Pointed(b), {0, -1}));
  EXPECT_FALSE(scheme.finished) << "finished when the line ends";
  EndLine(b);
  EXPECT_TRUE(scheme.finished);
  EXPECT_TRUE(Finished().isFinished);
  EXPECT_FLOAT_EQ(angle->angle, -90);
  Tap(scheme, a);
  EXPECT_EQ(Line(a), "");
}

class TwoDirPointingTest : public PointingDialoguesTest {
 protected:
  void SetUp() override {
    PointingDialoguesTest::SetUp();
    scheme = &input->AddComponent<Input_TwoDirPointing>();
    input->AddComponent<FinishedState>();
    output = &input->AddComponent<FloatValue>();
  }
  // Frames enough for the annoying delay to pass.
  void WaitPastTheDelay() { RunFrames(10, 0.2); }
  Character* Annoying() { return scheme->lastAnnoyingCharacter.get(); }

  Input_TwoDirPointing* scheme = nullptr;
  FloatValue* output = nullptr;
};

// A, B and C all point along (1,0): each tapped one turns round; after C the group agrees; after
// the delay A or B turns back and disagrees; tapped, it gives in and the dialogue ends once
// nobody talks, the output angle along (-1,0).
TEST_F(TwoDirPointingTest, TheWorkedExampleOfThreeKids) {
  Character& a = Kid({-2, 0}, {1, 0});
  Character& b = Kid({0, 0}, {1, 0});
  Character& c = Kid({2, 0}, {1, 0});

  Tap(*scheme, a);
  EXPECT_EQ(scheme->thisWayDir, glm::vec2(1, 0));
  EXPECT_TRUE(Near(Pointed(a), {-1, 0}));
  EXPECT_EQ(Line(a), "talk_nothatway");
  EXPECT_EQ(scheme->lastDir, Dir::Thatway);
  Tap(*scheme, a);
  EXPECT_TRUE(Near(Pointed(a), {-1, 0})) << "a talking kid is not heard";
  EndLine(a);
  for (Character* kid : {&b, &c}) {
    Tap(*scheme, *kid);
    EXPECT_TRUE(Near(Pointed(*kid), {-1, 0}));
    EXPECT_TRUE(kAgreeThatway.count(Line(*kid))) << Line(*kid);
    EndLine(*kid);
  }
  EXPECT_EQ(scheme->progressState, Progress::WaitForAnnoying);
  RunFrames(1);
  EXPECT_EQ(Annoying(), nullptr) << "before the delay nobody turns";
  EXPECT_FLOAT_EQ(output->value, 180);

  WaitPastTheDelay();
  ASSERT_EQ(scheme->progressState, Progress::LastIsAnnoying);
  Character* annoying = Annoying();
  ASSERT_TRUE(annoying == &a || annoying == &b);
  EXPECT_TRUE(Near(Pointed(*annoying), {1, 0}));
  EXPECT_EQ(Line(*annoying), "talk_nothisway");
  EndLine(*annoying);

  Tap(*scheme, *annoying);
  EXPECT_TRUE(Near(Pointed(*annoying), {-1, 0}));
  EXPECT_EQ(Line(*annoying), "talk_alrightthatway");
  EXPECT_TRUE(scheme->interactionFinished);
  EXPECT_EQ(scheme->progressState, Progress::Finished);
  RunFrames(1);
  EXPECT_FALSE(Finished().isFinished) << "still talking";
  EndLine(*annoying);
  RunFrames(1);
  EXPECT_TRUE(Finished().isFinished);
  EXPECT_FLOAT_EQ(output->value, 180);
  Tap(*scheme, c);
  EXPECT_EQ(Line(c), "") << "the dialogue is over";
}

// Tapping someone other than the annoying kid starts the waiting for agreement again, and the
// one that was annoying is then an ordinary member.
TEST_F(TwoDirPointingTest, TappingAnotherThanTheAnnoyingKidResetsTheWait) {
  Character& a = Kid({-2, 0}, {1, 0});
  Character& b = Kid({2, 0}, {1, 0});
  for (Character* kid : {&a, &b}) {
    Tap(*scheme, *kid);
    EndLine(*kid);
  }
  ASSERT_EQ(scheme->progressState, Progress::WaitForAnnoying);
  WaitPastTheDelay();
  ASSERT_EQ(scheme->progressState, Progress::LastIsAnnoying);
  Character& annoying = *Annoying();
  Character& other = &annoying == &a ? b : a;
  EndLine(annoying);
  // other points along (-1,0) with the last tapped kid: it turns to (1,0) and disagrees.
  Tap(*scheme, other);
  EXPECT_EQ(scheme->progressState, Progress::WaitingForSameDir);
  EXPECT_EQ(Annoying(), nullptr);
  EXPECT_TRUE(Near(Pointed(other), {1, 0}));
  EXPECT_EQ(Line(other), "talk_nothisway");
  EndLine(other);
  WaitPastTheDelay();
  EXPECT_EQ(scheme->progressState, Progress::WaitingForSameDir) << "nobody turns away while not waiting";
  EXPECT_FALSE(scheme->interactionFinished);

  // The one that was annoying is now tapped like anyone: both point along (1,0), so it turns to
  // (-1,0) against the last line.
  Tap(*scheme, annoying);
  EXPECT_TRUE(Near(Pointed(annoying), {-1, 0}));
  EXPECT_EQ(Line(annoying), "talk_nothatway");
  EXPECT_FALSE(scheme->interactionFinished);
}

// A group that does not point alike at the first tap: the way is the opposite of the tapped
// kid's; the tapped kid turns along it and opens with the this-way line.
TEST_F(TwoDirPointingTest, AMixedGroupTakesTheWayAgainstTheFirstTappedKid) {
  Character& a = Kid({-2, 0}, {0, 1});
  Kid({2, 0}, {1, 0});
  Tap(*scheme, a);
  EXPECT_EQ(scheme->thisWayDir, glm::vec2(0, -1));
  EXPECT_TRUE(Near(Pointed(a), {0, -1}));
  EXPECT_EQ(Line(a), "talk_thisway");
  EXPECT_EQ(scheme->lastDir, Dir::Thisway);
  EXPECT_EQ(scheme->progressState, Progress::WaitingForSameDir);
  RunFrames(1);
  // One along (0,-1), one across: the majority points along the way.
  EXPECT_FLOAT_EQ(output->value, -90);
}

// Taps on a kid that talks or has something to do are not heard; a kid outside any group takes
// no part; a missing FloatValue is an error before anything changes.
TEST_F(TwoDirPointingTest, TapsThatAreNotHeard) {
  Character& busy = Kid({-2, 0}, {1, 0});
  Character& talking = Kid({2, 0}, {1, 0});
  Character& loner = Spawn({0, 3});
  busy.intents().Do(std::make_shared<CharacterIntent<SitAction>>());
  TalkingObjectUtils::Say(talking.talkingObject.ref(), "talk_hi");
  for (Character* kid : {&busy, &talking, &loner}) Tap(*scheme, *kid);
  EXPECT_EQ(scheme->lastClicked.get(), nullptr);
  EXPECT_EQ(scheme->lastDir, Dir::None);
  EXPECT_TRUE(Near(Pointed(busy), {1, 0}));

  engine::GameObject& bare = Make("Bare");
  auto& noOutput = bare.AddComponent<Input_TwoDirPointing>();
  bare.AddComponent<FinishedState>();
  EndLine(talking);
  EXPECT_THROW(Tap(noOutput, talking), std::runtime_error);
  EXPECT_TRUE(Near(Pointed(talking), {1, 0}));
}

// A kid alone in its group has nobody to turn away after the delay: the dialogue ends instead
// of waiting for ever.
TEST_F(TwoDirPointingTest, ALoneKidEndsTheDialogueAfterTheDelay) {
  Character& a = Kid({1, 0}, {1, 0});
  Tap(*scheme, a);
  EXPECT_EQ(scheme->progressState, Progress::WaitForAnnoying);
  EndLine(a);
  WaitPastTheDelay();
  EXPECT_EQ(scheme->progressState, Progress::Finished);
  EXPECT_TRUE(scheme->interactionFinished);
  EXPECT_EQ(Annoying(), nullptr);
  EXPECT_TRUE(Finished().isFinished);
}

// Each tapped kid turns round; the first sets the way; once all point alike and nobody talks,
// the scene is finished.
TEST_F(PointingDialoguesTest, TwoDirPointingSimpleEndsWhenAllPointAlike) {
  auto& scheme = input->AddComponent<Input_TwoDirPointingSimple>();
  input->AddComponent<FinishedState>();
  Character& a = Kid({-2, 0}, {1, 0});
  Character& b = Kid({0, 0}, {-1, 0});
  Character& c = Kid({2, 0}, {1, 0});
  Tap(scheme, a);
  EXPECT_TRUE(Near(Pointed(a), {-1, 0}));
  EXPECT_TRUE(Near(scheme.thisWayDir, {-1, 0}));
  EXPECT_EQ(Line(a), "talk_thisway");
  EndLine(a);
  Tap(scheme, b);  // turns to (1,0), against the way
  EXPECT_EQ(Line(b), "talk_nothatway");
  EXPECT_EQ(scheme.lastDir, Dir::Thatway);
  EndLine(b);
  Tap(scheme, b);  // back along the way
  EXPECT_EQ(Line(b), "talk_nothisway");
  EndLine(b);
  EXPECT_FALSE(scheme.interactionFinished);
  Tap(scheme, c);
  EXPECT_TRUE(Near(Pointed(c), {-1, 0}));
  EXPECT_TRUE((std::set<std::string>{"talk_yes", "talk_thisway", "talk_agreed"}.count(Line(c)))) << Line(c);
  EXPECT_TRUE(scheme.interactionFinished);
  RunFrames(1);
  EXPECT_FALSE(Finished().isFinished) << "c still talks";
  EndLine(c);
  RunFrames(1);
  EXPECT_TRUE(Finished().isFinished);
  Tap(scheme, a);
  EXPECT_EQ(Line(a), "");
}

class PointToClosestTest : public PointingDialoguesTest {
 protected:
  void SetUp() override {
    PointingDialoguesTest::SetUp();
    scheme = &input->AddComponent<Input_PointToClosest>();
    input->AddComponent<FinishedState>();
  }
  void Press(Character& c) { Tap(*scheme, c, InputEventType::Down); }
  static engine::GameObject* Target(Character& c) {
    auto& p = Pointing(c);
    return p.pointAtMode == CharacterPointAtMode::Target ? p.pointAtTarget.get() : nullptr;
  }
  Input_PointToClosest* scheme = nullptr;
};

// The first member will not do it; pressing another passes the job on; pressing the target
// makes the nearest kid that does not point yet point at it: the third such pointer says yes,
// the fifth "you"; with nobody left, the target gives in and the scene finishes.
TEST_F(PointToClosestTest, KidsPassTheJobOnUntilNobodyIsLeft) {
  std::vector<Character*> kids;
  for (int i = 0; i < 7; ++i) kids.push_back(&Kid({1.5f * static_cast<float>(i), 0}));
  RunFrames(2);  // the bodies are placed
  Character& first = *kids[0];
  Character& last = *kids[6];

  Tap(*scheme, first);
  EXPECT_EQ(Line(first), "") << "a tap is no press";
  Press(first);
  EXPECT_EQ(scheme->currentTarget.get(), &first);
  EXPECT_EQ(Line(first), "talk_iwontdoit");
  EndLine(first);

  Press(last);
  EXPECT_EQ(scheme->state, Input_PointToClosest::State::WaitForPoint);
  EXPECT_EQ(scheme->currentTarget.get(), &last);
  EXPECT_EQ(Target(first), &last.gameObject());
  EXPECT_EQ(Line(first), "talk_youdoit");
  EndLine(first);

  // Pressing the target: its nearest not pointing kids point at it, nearest first.
  const std::vector<std::string> lines{"", "talk_yes", "", "talk_you", ""};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    Character& pointer = *kids[5 - i];
    Press(last);
    EXPECT_EQ(Target(pointer), &last.gameObject());
    EXPECT_EQ(Line(pointer), lines[i]);
    EndLine(pointer);
  }
  Press(last);
  EXPECT_EQ(Line(last), "talk_alright");
  EXPECT_EQ(scheme->state, Input_PointToClosest::State::Finishing);
  Press(first);
  EXPECT_EQ(Line(first), "") << "taps are ignored while finishing";
  EndLine(last);
  EXPECT_EQ(scheme->state, Input_PointToClosest::State::Finished);
  EXPECT_TRUE(Finished().isFinished);
}

// In the pointing round, pressing another kid makes the target protest (the full sentence once)
// and point at the new target, everybody else stopping.
TEST_F(PointToClosestTest, PressingAnotherKidMovesTheJob) {
  Character& a = Kid({0, 0});
  Character& b = Kid({2, 0});
  Character& c = Kid({4, 0});
  RunFrames(2);
  Press(b);  // a is the first target: b is pressed, a points at it
  EndLine(a);
  Press(b);  // c, nearest round b, points at b too
  ASSERT_EQ(Target(c), &b.gameObject());
  Press(c);
  EXPECT_EQ(Line(b), "talk_noyoudoit");
  EXPECT_EQ(Target(b), &c.gameObject());
  EXPECT_EQ(Target(a), nullptr);
  EXPECT_EQ(Pointing(c).pointAtMode, CharacterPointAtMode::NotPointing);
  EndLine(b);
  Press(a);
  EXPECT_EQ(Line(c), "talk_noyou");
  EXPECT_EQ(Target(c), &a.gameObject());
}

}  // namespace
}  // namespace kestrune

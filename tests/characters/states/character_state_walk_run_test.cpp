/*
 * Tests how a walking or running character plans its steps and how it enters and leaves that
 * state. A gait is a list of speed states, and the walk holds a previous, a current and a next
 * state index into it. Choosing a gait comes first, then each finished step makes the planned
 * state current, picks a foot and plans the next state, and the change between the two states
 * selects the animation. WalkRunDecisions calls these decisions directly on a bare object with
 * gaits of round numbers, while WalkRunState spawns whole characters and goes through the state
 * machine, reading the result from the body and the animation player.
 */
#include "characters/states/character_state_walk_run.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

#include <glm/trigonometric.hpp>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/character_visual_target_state.h"
#include "characters/movement/step_sequence_collection.h"
#include "characters/states/character_state_utils.h"
#include "engine/platform/random.h"
#include "tests/characters/character_fixture.h"
#include "tests/characters/movement/gait_fixture.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using testing::kTick;
using testing::MakePair;
using Utils = CharacterStateWalkRunUtils;

// Four states whose keep steps walk 1, 2, 3 and 4 units/s; speed-up steps travel 2, slow-down
// and keep steps 1. So in state i (without keepAcceleration): speed-up distance 2 + i (4 in the
// last), same-speed 1 + i, slow-down i; min speed 0.5, 1.5, 2.5, 3.5; max speed 1.5, 2.5, 3.5, 4.
std::shared_ptr<StepSequence> FourStates(std::vector<int> keepAcceleration = {}) {
  // The first state gets no slow-down pair and the last no speed-up pair, so the plan can leave
  // the gait only downward from state 0, as -1, which means standing.
  auto seq = std::make_shared<StepSequence>();
  seq->stepData.resize(4);
  // At 24 ticks a second, one unit in 24, 12, 8 or 6 ticks gives the 1, 2, 3 and 4 units/s of the
  // keep steps.
  const int keepTicks[] = {24, 12, 8, 6};
  for (int i = 0; i < 4; ++i) {
    auto& e = seq->stepData[i];
    e.keepSpeedStep = MakePair(1, keepTicks[i]);
    if (i < 3) e.speedupStep = MakePair(2, 10);
    if (i > 0) e.slowdownStep = MakePair(1, 10);
  }
  for (int i : keepAcceleration) seq->stepData[i].keepAcceleration = true;
  // Comes last because the pairs and the keepAcceleration flags have to be in place before the
  // distances and speeds are worked out from them.
  StepSequenceUtils::CheckCache(*seq, kTick);
  return seq;
}

// A one-state gait: its keep step travels `distance` at `speed` units/s.
std::shared_ptr<StepSequence> OneState(float distance, float speed) {
  auto seq = std::make_shared<StepSequence>();
  seq->stepData.resize(1);
  // Adding 0.5 before the cast rounds to the nearest tick instead of cutting off: 1 unit at 1.5
  // units/s is 24 * 1 / 1.5 = 16 ticks, and 3 units at 2 units/s is 36.
  seq->stepData[0].keepSpeedStep = MakePair(distance, static_cast<int>(24 * distance / speed + 0.5f));
  StepSequenceUtils::CheckCache(*seq, kTick);
  return seq;
}

// A bare object with the walking state, movement settings, a visual target and a direction,
// for the decisions that need no running game.
class WalkRunDecisions : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject& o = Make("Walker");
    state = &o.AddComponent<CharacterStateWalkRun>();
    settings = &o.AddComponent<CharacterMovementSettings>();
    visual = &o.AddComponent<CharacterVisualTargetState>();
    direction = &o.AddComponent<SpriteAnimationDirection>();
    visual->hasTargetPosition = true;
    // Farther than the speed-up distance of any state built here (at most 4), so a test that
    // leaves the distance alone sees the walk accelerate.
    visual->targetDistance = 100;
  }
  // Replaces the gaits to choose from but leaves the state's activeSequence as it is; tests that
  // need an active gait set it themselves.
  void Use(std::vector<std::shared_ptr<StepSequence>> gaits) {
    settings->steps = std::make_shared<StepSequenceCollection>();
    settings->steps->stepSequences = std::move(gaits);
  }
  // Stands for one finished step: next becomes current, current becomes previous, then the foot
  // and a new next state are chosen. Tests that call it repeatedly depend on what the earlier
  // calls left behind.
  void Step() { Utils::UpdateActiveStep(*state, *settings, *visual, *direction); }

  CharacterStateWalkRun* state = nullptr;
  CharacterMovementSettings* settings = nullptr;
  CharacterVisualTargetState* visual = nullptr;
  SpriteAnimationDirection* direction = nullptr;
};

// The comparisons are strict, so a distance exactly on a limit takes the slower choice. In state 1
// the limits are 3 to speed up and 2 to keep: 3.01 gives state 2, 3 stays in 1, and 2 falls to 0.
// Speeds work the other way at the top: reaching the max speed of 2.5 is already enough to speed
// up.
TEST_F(WalkRunDecisions, GetNextStepTable) {
  const auto plain = FourStates();
  // With keepAcceleration the previous state matters. Arriving in state 2 from 1, a distance of
  // 3.5 is not past the speed-up limit of 4, so the walk slows to 1 although keeping would fit;
  // arriving from 2 itself, the same 3.5 keeps state 2.
  const auto keepAccel = FourStates({2});  // state 2: U 4, K 3, W 2
  const auto keepAccelLast = FourStates({2, 3});
  // c and p are the current and previous state. The margin is taken off the limits except in state
  // 0: there 1.6 is still short of the whole 2 and keeps, while a limit reduced to 1.5 would have
  // sped up.
  const struct {
    const char* what;
    std::shared_ptr<StepSequence> seq;
    int c, p;
    bool useDistance;
    float distance;
    bool useSpeed;
    float speed, margin;
    int expected;
  } cases[] = {
      {"past the speed-up distance", plain, 1, 0, true, 3.01f, false, 0, 0, 2},
      {"at the speed-up distance keeps", plain, 1, 0, true, 3, false, 0, 0, 1},
      {"at the same-speed distance slows", plain, 1, 0, true, 2, false, 0, 0, 0},
      {"from 0 keeps", plain, 0, 0, true, 2, false, 0, 0, 0},
      {"from 0 at its same-speed distance stops", plain, 0, 0, true, 1, false, 0, 0, -1},
      {"from 0 speeds up", plain, 0, 0, true, 2.5f, false, 0, 0, 1},
      {"the last state keeps", plain, 3, 3, true, 10, false, 0, 0, 3},
      {"one state down", plain, 3, 3, true, 4, false, 0, 0, 2},
      {"a drop of several states", plain, 3, 3, true, 3, false, 0, 0, 0},
      {"at the max speed speeds up", plain, 1, 1, false, 0, true, 2.5f, 0, 2},
      {"above the min speed keeps", plain, 1, 1, false, 0, true, 2.4f, 0, 1},
      {"at the min speed slows", plain, 1, 1, false, 0, true, 1.5f, 0, 0},
      {"speed drop to the first state fast enough", plain, 3, 3, false, 0, true, 2, 0, 1},
      {"speed drop to 0", plain, 3, 3, false, 0, true, 1, 0, 0},
      {"margin comes off the distances", plain, 1, 0, true, 2.6f, false, 0, 0.5f, 2},
      {"margin: at the reduced speed-up distance", plain, 1, 0, true, 2.5f, false, 0, 0.5f, 1},
      {"state 0 keeps its distances whole", plain, 0, 0, true, 1.6f, false, 0, 0.5f, 0},
      {"accelerating speeds on", keepAccel, 2, 1, true, 4.5f, false, 0, 0, 3},
      {"accelerating short of it slows", keepAccel, 2, 1, true, 3.5f, false, 0, 0, 1},
      {"not accelerating keeps there", keepAccel, 2, 2, true, 3.5f, false, 0, 0, 2},
      {"decelerating slows on", keepAccel, 2, 3, true, 3.5f, false, 0, 0, 1},
      {"decelerating below the slow-down distance", keepAccel, 2, 3, true, 2, false, 0, 0, 0},
      {"accelerating on the last state stays there", keepAccelLast, 3, 2, true, 10, false, 0, 0, 3},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    state->activeSequence = k.seq;
    state->currentStepStateId = k.c;
    state->previousStepStateId = k.p;
    EXPECT_EQ(Utils::GetNextStep(*state, k.useDistance, k.distance, k.useSpeed, k.speed, k.margin), k.expected);
  }
}

TEST_F(WalkRunDecisions, GetNextStepStoresTheReducedDistancesAndAnswersWithoutAGait) {
  // State 2 plans with 4, 3 and 2 units; the margin of 0.5 leaves the 3.5, 2.5 and 1.5 expected
  // below. The distances stay on the state after the call, where other tests read them too.
  state->activeSequence = FourStates();
  state->currentStepStateId = 2;
  Utils::GetNextStep(*state, true, 1, false, 0, 0.5f);
  EXPECT_FLOAT_EQ(state->minDistUntilStopForSpeedup, 3.5f);
  EXPECT_FLOAT_EQ(state->minDistUntilStopForSameSpeed, 2.5f);
  EXPECT_FLOAT_EQ(state->minDistUntilStopForSlowdown, 1.5f);

  state->currentStepStateId = -1;  // stopped: stays stopped
  EXPECT_EQ(Utils::GetNextStep(*state, true, 100, false, 0, 0), -1);
  // With no gait there is nothing to index, so the current id comes back unchanged, even one such
  // as 5 that no gait here has.
  state->activeSequence = nullptr;
  state->currentStepStateId = 5;
  EXPECT_EQ(Utils::GetNextStep(*state, true, 100, false, 0, 0), 5);
}

// The first step from standing: the step just finished is the keep step of state 0.
TEST_F(WalkRunDecisions, FirstFootFromStandingFollowsTheKeepPairOfStateZero) {
  // Flipping from no foot at all gives Left every time. Keeping has no foot to keep, so it draws
  // one at random, just as randomizing or a missing pair does.
  const struct {
    const char* what;
    bool hasKeepPair;
    StepSwitchMode mode;
    bool random;
  } cases[] = {
      {"flip", true, StepSwitchMode::Flip, false},
      {"keep", true, StepSwitchMode::Keep, true},
      {"randomize", true, StepSwitchMode::Randomize, true},
      {"no keep pair", false, StepSwitchMode::Flip, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Built anew for each case, because the lines below change its keep pair and that must not
    // reach the next case.
    auto seq = FourStates();
    if (k.hasKeepPair)
      seq->stepData[0].keepSpeedStep->switchSideModeAfterStep = k.mode;
    else
      seq->stepData[0].keepSpeedStep = nullptr;
    Use({seq});
    std::set<StepSide> seen;
    // The seeds are fixed, so the outcome repeats from run to run; 24 of them are enough for a
    // random choice to show both feet in the set.
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
      engine::Random::InitState(seed);
      // The reset puts the foot back to None, which makes the next step a first step again. It
      // also drops the active gait, so the gait has to be set after it.
      state->ResetForPooling();
      state->activeSequence = seq;
      Step();
      seen.insert(state->currentStepSide);
    }
    if (k.random)
      EXPECT_EQ(seen, (std::set<StepSide>{StepSide::Left, StepSide::Right}));
    else
      EXPECT_EQ(seen, std::set<StepSide>{StepSide::Left});
  }
}

TEST_F(WalkRunDecisions, FlipStepSideInvertsTheRandomFirstFoot) {
  auto seq = FourStates();
  // Keep makes the first foot a random draw; with Flip it would be a fixed Left and the seeds
  // would play no part.
  seq->stepData[0].keepSpeedStep->switchSideModeAfterStep = StepSwitchMode::Keep;
  Use({seq});
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    StepSide sides[2];
    for (bool flip : {false, true}) {
      // Reseeding before both runs gives them the same draw, so the flipStepSide setting is the
      // only difference between sides[0] and sides[1].
      engine::Random::InitState(seed);
      settings->flipStepSide = flip;
      state->ResetForPooling();
      state->activeSequence = seq;
      Step();
      sides[flip] = state->currentStepSide;
    }
    EXPECT_NE(sides[0], sides[1]) << "seed " << seed;
    EXPECT_NE(sides[0], StepSide::None);
  }
}

// Right while looking into the upper half-plane, at every step, whatever the pair's switch says.
TEST_F(WalkRunDecisions, TinyStepTakesTheFootFromTheLookDirection) {
  auto seq = FourStates();
  seq->firstStepMode = FirstStepSideMode::TinyStep;
  Use({seq});
  // The angle counts modulo a full turn: 450 and -270 are both 90 and give Right. The borders 0
  // and 180 belong to the lower half and give Left.
  const struct {
    float angle;
    StepSide expected;
  } cases[] = {{90, StepSide::Right},  {1, StepSide::Right},  {179, StepSide::Right}, {450, StepSide::Right},
               {0, StepSide::Left},    {180, StepSide::Left}, {-1, StepSide::Left},   {270, StepSide::Left},
               {-270, StepSide::Right}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.angle);
    direction->lookDirectionAngle = k.angle;
    state->ResetForPooling();
    state->activeSequence = seq;
    Step();  // the flip after standing would give Left
    EXPECT_EQ(state->currentStepSide, k.expected);
    Step();  // and the flip after this step the other foot
    EXPECT_EQ(state->currentStepSide, k.expected);
  }
}

TEST_F(WalkRunDecisions, UpdateActiveStepMovesOnAndFollowsTheMode) {
  auto seq = FourStates();
  Use({seq});
  state->activeSequence = seq;
  state->currentStepStateId = 0;
  state->nextStepStateId = 1;
  state->currentStepSide = StepSide::Left;
  visual->targetDistance = 100;
  Step();  // the speed-up step 0 -> 1 flips the foot; then far from the target: speed up
  EXPECT_EQ(state->previousStepStateId, 0);
  EXPECT_EQ(state->currentStepStateId, 1);
  EXPECT_EQ(state->nextStepStateId, 2);
  EXPECT_EQ(state->currentStepSide, StepSide::Right);
  EXPECT_EQ(state->stepCount, 1);

  // The stop distances are planned with the gaits' shortest walk (2) + 0.05 as the margin:
  // in state 2 (speed-up 4, same-speed 3, less 2.05) a target at 1.5 allows keeping the speed.
  visual->targetDistance = 1.5f;
  // The planned state 2 becomes current. Its limits less the margin are 1.95 to speed up and 0.95
  // to keep, and 1.5 lies between them.
  Step();
  EXPECT_EQ(state->nextStepStateId, 2);
  EXPECT_FLOAT_EQ(state->minDistUntilStopForSameSpeed, 3 - 2.05f);

  // Without a target position, by the target speed (4.1 is above state 2's max speed 3.5).
  visual->hasTargetPosition = false;
  visual->targetVelocity = {0, 4.1f};
  settings->useTargetPosition = false;
  Step();
  EXPECT_EQ(state->nextStepStateId, 3);

  // The step still moves on in this mode: the planned state 3 becomes current, and next stays
  // equal to it.
  settings->followMode = CharacterFollowMode::None;
  Step();
  EXPECT_EQ(state->currentStepStateId, 3);
  EXPECT_EQ(state->nextStepStateId, 3);
}

TEST_F(WalkRunDecisions, SyncWithPhysicsFirstGoesToStateOneThenFollowsTheSpeed) {
  settings->followMode = CharacterFollowMode::SyncWithPhysics;
  visual->targetVelocity = {0, 0.1f};  // slower than any state: the decision would stop
  auto seq = FourStates();
  Use({seq});
  state->activeSequence = seq;
  Step();
  EXPECT_EQ(state->nextStepStateId, 1);
  // The target position from SetUp is still 100 away and would call for state 2. This mode goes by
  // speed instead: 0.1 is below state 1's min speed of 1.5, so the walk slows to 0.
  Step();
  EXPECT_EQ(state->nextStepStateId, 0);

  // A one-state gait (built in code) has no state 1: its first step stays in state 0.
  auto one = OneState(1, 1);
  Use({one});
  state->ResetForPooling();
  state->activeSequence = one;
  Step();
  EXPECT_EQ(state->nextStepStateId, 0);
}

TEST_F(WalkRunDecisions, UpdateActiveSequenceTakesTheFastestFittingGait) {
  // The two fast gaits have equal values but are separate objects, and the checks compare
  // pointers, so a tie shows which one was taken.
  const auto fast = OneState(3, 2), slow = OneState(1, 1), fastToo = OneState(3, 2);
  Use({fast, slow, fastToo});  // minimum move speed: half of the slow gait's 1
  const struct {
    const char* what;
    float distance, speed;
    std::shared_ptr<StepSequence> expected;
  } cases[] = {
      {"no gait fits", 0.5f, 0, nullptr},
      {"the shortest walk fits exactly", 1, 0, slow},
      {"only the slow gait fits", 2.9f, 0, slow},
      {"the later of equals", 3, 0, fastToo},
      {"a target at the minimum move speed does not move", 0.5f, 0.5f, nullptr},
      {"a moving target fits every gait", 0.5f, 0.51f, fastToo},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Cleared so that a gait left from the previous case cannot pass for the answer, above all
    // where none is expected.
    state->activeSequence = nullptr;
    visual->targetDistance = k.distance;
    visual->targetVelocity = {k.speed, 0};
    Utils::UpdateActiveSequence(*state, *settings, *visual);
    EXPECT_EQ(state->activeSequence, k.expected);
  }
}

TEST_F(WalkRunDecisions, UpdateActiveSequenceChangesOnlyAtStateZeroAndByMode) {
  const auto fast = OneState(3, 2), slow = OneState(1, 1);
  Use({fast, slow});
  visual->targetDistance = 1;  // only the slow gait fits
  state->activeSequence = fast;
  // A step toward state 1 is planned, so the gait is locked even though its walk of 3 units no
  // longer fits a target 1 unit away.
  state->nextStepStateId = 1;
  Utils::UpdateActiveSequence(*state, *settings, *visual);
  EXPECT_EQ(state->activeSequence, fast);
  state->nextStepStateId = 0;
  Utils::UpdateActiveSequence(*state, *settings, *visual);
  EXPECT_EQ(state->activeSequence, slow);

  // Here the distance is ignored: fast is taken although only slow fits. The planned state is
  // still 0, so a change is allowed.
  settings->followMode = CharacterFollowMode::SyncWithPhysics;
  Utils::UpdateActiveSequence(*state, *settings, *visual);
  EXPECT_EQ(state->activeSequence, fast);  // the first entry
  settings->followMode = CharacterFollowMode::None;
  state->activeSequence = slow;
  Utils::UpdateActiveSequence(*state, *settings, *visual);
  EXPECT_EQ(state->activeSequence, slow);
}

TEST_F(WalkRunDecisions, GetMaxSpeedReadsTheFastestGaitAtTheOffsetState) {
  const auto fastest = FourStates();  // 1, 2, 3, 4 units/s
  Use({OneState(1, 1), fastest});
  state->activeSequence = OneState(1, 1);  // the active gait's state index applies to the fastest
  // Current plus offset is held between state 1 and the last state: 0 + 0 and -1 + 0 both read
  // state 1 at 2 units/s, and 9 + 1 reads state 3 at 4. The INT_MAX row requires that the sum does
  // not overflow. The multiplier applies to the speed found, so 2 * 0.5 gives 1.
  const struct {
    int current, offset;
    float multiplier, expected;
  } cases[] = {
      {0, 1, 1, 2},   {0, 0, 1, 2},  {-1, 0, 1, 2},     {1, 1, 1, 3}, {2, 1, 1, 4},
      {9, 1, 1, 4},   {0, 1, 0.5f, 1}, {INT_MAX, 100, 1, 4},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.current << " + " << k.offset);
    state->currentStepStateId = k.current;
    settings->maxSpeedStateOffset = k.offset;
    settings->maxSpeedMultiplier = k.multiplier;
    EXPECT_NEAR(Utils::GetMaxSpeed(*state, *settings), k.expected, 1e-5f);
  }

  // The last row's settings still hold, so the index is far past the end and has to come down to
  // state 0, below the usual lowest state 1.
  Use({OneState(1, 1.5f)});  // a one-state fastest gait: its only speed
  EXPECT_NEAR(Utils::GetMaxSpeed(*state, *settings), 1.5f, 1e-5f);
  auto still = std::make_shared<StepSequence>();
  still->stepData.resize(1);
  still->stepData[0].keepSpeedStep = MakePair(0, 24);
  Use({still});  // speed 0: no fastest gait
  EXPECT_THROW(Utils::GetMaxSpeed(*state, *settings), std::runtime_error);
}

TEST_F(WalkRunDecisions, MovementModeAndFrictionComeFromTheSettings) {
  SpriteAnimationMovement& movement = Make("Sprite").AddComponent<SpriteAnimationMovement>();
  settings->maxTargetDistance = 4;
  settings->maxSpeedMultiplier = 1.5f;
  settings->targetLerp = 0.2f;
  // The three settings switch together, so each pass checks one whole set of results: sliding with
  // reach 0.3 and friction 15, or jumping with reach 0.01 and friction 0.
  for (bool slide : {true, false}) {
    settings->allowSlide = slide;
    settings->useFriction = slide;
    settings->followMode = slide ? CharacterFollowMode::SlideOffsets : CharacterFollowMode::SyncWithPhysics;
    Utils::UpdateMovementMode(*settings, movement);
    EXPECT_FLOAT_EQ(movement.alwaysDirectlyReachTargetDist, slide ? 0.3f : 0.01f);
    EXPECT_EQ(movement.movementMode, slide ? SpriteAnimationMovementMode::SlideToTarget
                                           : SpriteAnimationMovementMode::JumpToTargetOnUpdate);
    EXPECT_FLOAT_EQ(Utils::GetFriction(*settings), slide ? 15 : 0);
  }
  EXPECT_FLOAT_EQ(movement.maxDistanceToTarget, 4);
  EXPECT_FLOAT_EQ(movement.offsetMultiplier, 1.5f);
  EXPECT_FLOAT_EQ(movement.targetLerp, 0.2f);
}

// Another state to come from.
class OtherState : public engine::Component, public IState {
  KESTRUNE_COMPONENT(OtherState, engine::Component)

 public:
  // Neither hook touches the animation player, so the animation seen before changing to the walk
  // is also the one the walk finds.
  void OnEnterState() override {}
  void OnExitState() override {}
};

class WalkRunState : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    stand = engine::Resources::Load<SpriteAnimation>("animations/kid/stand.json");
    // With a single entry, any pick of a standing animation has to be this one, which lets the
    // tests compare against it exactly.
    manager->resources.standAnims = {stand};
  }
  static CharacterStateWalkRun& WalkRunOf(Character& c) { return *c.gameObject().GetComponent<CharacterStateWalkRun>(); }
  std::shared_ptr<StepSequence> Run() { return StepSequenceCollectionUtils::GetFastestSequence(*settings->steps); }

  SpriteAnimationRef stand;
};

TEST_F(WalkRunState, ResetToRunStepEntersAtFullRunWithARandomFrame) {
  std::set<int> frames;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    Character& c = Spawn({1, 2});
    c.animationPlayerDirection()->lookDirectionAngle = 30;
    CharacterStateUtils::ResetToRunStep(c);
    CharacterStateWalkRun& walk = WalkRunOf(c);
    EXPECT_EQ(walk.activeSequence, Run());
    const int last = static_cast<int>(Run()->stepData.size()) - 1;
    EXPECT_EQ(walk.currentStepStateId, last);
    EXPECT_EQ(walk.previousStepStateId, last);
    EXPECT_EQ(walk.nextStepStateId, last);
    ASSERT_EQ(c.animationFsm->nextState(), &walk);

    // Seeded right before the state change, since the start frame is drawn on entering; spawning
    // and ResetToRunStep cannot use up draws in between.
    engine::Random::InitState(seed);
    ComponentFSM::ChangeStateNow(c.animationFsm.ref());
    ASSERT_EQ(c.animationFsm->currentState(), &walk);
    EXPECT_FALSE(walk.requiresReset);
    // The run's keep step of its last state, on the right foot (no foot chosen yet).
    const SpriteAnimationPlayer& player = c.animationPlayer.ref();
    EXPECT_EQ(player.currentAnim, Run()->stepData[last].keepSpeedStep->rightStepAnimations);
    ASSERT_GE(player.currentFrameId, 0);
    ASSERT_LT(player.currentFrameId, static_cast<int>(player.currentAnim->frames.size()));
    frames.insert(player.currentFrameId);

    const float top = StepSequenceCollectionUtils::GetPossibleMaxSpeed(*settings->steps);
    const glm::vec2 v = BodyOf(c).velocity();
    // The body starts at top speed along the look direction of 30 degrees, without first
    // accelerating, and its position stays where it was spawned.
    EXPECT_NEAR(v.x, top * std::cos(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(v.y, top * std::sin(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(BodyOf(c).position().x, 1, 1e-5f);
    EXPECT_NEAR(c.bodyState().maxSpeed, StepSequenceUtils::GetMaxSpeed(*Run()), 1e-5f);
    EXPECT_FLOAT_EQ(c.bodyState().drag, 0);
    EXPECT_FLOAT_EQ(c.bodyState().maxFrictionForce, 15);
    InstantiatorUtils::Destroy(c.gameObject());
  }
  EXPECT_GT(frames.size(), 1u);
}

TEST_F(WalkRunState, EnteringWithNoPreviousStateAndNoGaitStandsAtFullSpeed) {
  Character& c = Spawn({0, 0});
  c.animationPlayerDirection()->lookDirectionAngle = 90;
  // Requested without ResetToRunStep, so the walk has no gait and the standing animation plays;
  // the starting velocity is given all the same, straight along y for a look of 90 degrees.
  c.animationFsm->SetStateByType<CharacterStateWalkRun>();
  ComponentFSM::ChangeStateNow(c.animationFsm.ref());
  EXPECT_EQ(c.animationPlayer->currentAnim, stand);
  const float top = StepSequenceCollectionUtils::GetPossibleMaxSpeed(*settings->steps);
  EXPECT_NEAR(BodyOf(c).velocity().y, top, 1e-4f);
}

TEST_F(WalkRunState, EnteringFromAnotherStateStartsAFreshWalkOnTheCurrentAnimation) {
  Character& c = Spawn({0, 0});
  c.gameObject().AddComponent<OtherState>();
  ComponentFSM& fsm = c.animationFsm.ref();
  fsm.SetStateByType<OtherState>();
  ComponentFSM::ChangeStateNow(fsm);
  const SpriteAnimationRef before = c.animationPlayer->currentAnim;

  CharacterStateWalkRun& walk = WalkRunOf(c);
  // Leftovers of an earlier walk. Coming from another state has to wipe them, whereas a first
  // entry prepared by ResetToRunStep keeps its gait and state ids.
  walk.activeSequence = Run();
  walk.currentStepStateId = walk.nextStepStateId = walk.previousStepStateId = walk.stepCount = 2;
  walk.currentStepSide = StepSide::Right;
  c.settingsManager().settings().useFriction = false;
  fsm.SetStateByType<CharacterStateWalkRun>();
  ComponentFSM::ChangeStateNow(fsm);
  EXPECT_EQ(walk.activeSequence, nullptr);
  EXPECT_EQ(walk.currentStepStateId + walk.nextStepStateId + walk.previousStepStateId + walk.stepCount, 0);
  EXPECT_EQ(walk.currentStepSide, StepSide::None);
  EXPECT_EQ(c.animationPlayer->currentAnim, before);
  EXPECT_FLOAT_EQ(c.bodyState().maxFrictionForce, 0);
  // The speed limit of state 0 + 1 of the fastest gait.
  EXPECT_NEAR(c.bodyState().maxSpeed, StepSequenceUtils::GetTargetSpeedForState(*Run(), 1), 1e-5f);
}

TEST_F(WalkRunState, PlayCurrentAnimPicksTheFootOrStands) {
  Character& c = Spawn({0, 0});
  CharacterStateWalkRun& walk = WalkRunOf(c);
  SpriteAnimationPlayer& player = c.animationPlayer.ref();
  // A reference into a gait that the movement settings share, so it outlives the temporary pointer
  // from Run(). The table below refers to its animations in turn.
  const StepPair& speedup = *Run()->stepData[1].speedupStep;
  walk.activeSequence = Run();
  walk.currentStepStateId = 1;
  walk.nextStepStateId = 2;
  const struct {
    StepSide side;
    const SpriteAnimationRef& expected;
  } cases[] = {{StepSide::Left, speedup.leftStepAnimations},
               {StepSide::Right, speedup.rightStepAnimations},
               {StepSide::None, speedup.rightStepAnimations}};
  for (const auto& k : cases) {
    walk.currentStepSide = k.side;
    Utils::PlayCurrentAnim(walk, player);
    EXPECT_EQ(player.currentAnim, k.expected);
  }
  walk.nextStepStateId = 3;  // a speed-up still, by the sign of the change
  Utils::PlayCurrentAnim(walk, player);
  EXPECT_EQ(player.currentAnim, speedup.rightStepAnimations);

  walk.currentStepStateId = 0;
  walk.nextStepStateId = -1;  // state 0 has no slow-down step
  Utils::PlayCurrentAnim(walk, player);
  EXPECT_EQ(player.currentAnim, stand);
  // With neither a gait nor a standing animation nothing is left to play, and that is an error
  // rather than a silent skip.
  walk.activeSequence = nullptr;
  manager->resources.standAnims.clear();
  EXPECT_THROW(Utils::PlayCurrentAnim(walk, player), std::runtime_error);
}

TEST_F(WalkRunState, ReturningToThePoolClearsTheWalk) {
  Character& c = Spawn({0, 0});
  CharacterStateWalkRun& walk = WalkRunOf(c);
  // Gives the walk a gait and its state ids; the next lines add a step count, a foot and a stop
  // distance, so that the reset has something to clear.
  CharacterStateUtils::ResetToRunStep(c);
  walk.stepCount = 3;
  walk.currentStepSide = StepSide::Left;
  walk.minDistUntilStopForSlowdown = 1;
  walk.ResetForPooling();
  EXPECT_EQ(walk.activeSequence, nullptr);
  EXPECT_EQ(walk.currentStepStateId + walk.nextStepStateId + walk.previousStepStateId + walk.stepCount, 0);
  EXPECT_EQ(walk.currentStepSide, StepSide::None);
  EXPECT_FALSE(walk.requiresReset);
  EXPECT_FLOAT_EQ(walk.minDistUntilStopForSlowdown, 0);
  // The links to the character and its state machine survive the reset, because the pooled object
  // is used again with the same components.
  EXPECT_EQ(walk.character.get(), &c);
  EXPECT_EQ(walk.fsm.get(), c.animationFsm.get());
}

}  // namespace
}  // namespace kestrune

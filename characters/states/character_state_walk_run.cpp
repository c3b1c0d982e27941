/*
 * Moves a character through the numbered speed states of a gait, one animated step at a time.
 * UpdateActiveSequence picks the gait, UpdateActiveStep shifts the state ids and has GetNextStep
 * decide the following one, and PlayCurrentAnim plays the step between the current and the next
 * state. They depend on that order, because each reads the ids the one before left. A next state
 * of -1 means stop. OnEnterState begins either from zeroed ids or from the full run that
 * ResetToRunStep prepared, told apart by requiresReset.
 */
#include "characters/states/character_state_walk_run.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/entity/character.h"
#include "characters/entity/character_manager.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/movement/character_movement_settings.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/character_physics_target_state.h"
#include "characters/movement/character_visual_target_state.h"
#include "characters/movement/step_sequence_collection.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "engine/platform/random.h"
#include "geometry/math/float_math.h"

namespace kestrune {

namespace {

using Utils = CharacterStateWalkRunUtils;
using Body = CharacterPhysicsRigidbodyStateUtils;
using Random = engine::Random;
namespace Seq = StepSequenceUtils;
namespace Coll = StepSequenceCollectionUtils;
using Follow = CharacterFollowMode;

StepSequenceCollection& Steps(CharacterMovementSettings& settings) {
  if (StepSequenceCollection* steps = settings.steps.get()) return *steps;
  throw std::runtime_error(fmt::format("Movement settings {} have no gaits", settings.gameObject().name()));
}

// Throws instead of returning null, so GetMaxSpeed and ResetToRunStep can dereference the result
// unchecked.
const std::shared_ptr<StepSequence>& Fastest(CharacterMovementSettings& settings) {
  const std::shared_ptr<StepSequence>& fastest = Coll::GetFastestSequence(Steps(settings));
  if (fastest) return fastest;
  throw std::runtime_error(
      fmt::format("Movement settings {} have no gait faster than 0 to walk with", settings.gameObject().name()));
}

// The size becomes an int before the subtraction, so an empty gait gives -1 and not a huge
// unsigned number.
int LastState(const StepSequence& seq) { return static_cast<int>(seq.stepData.size()) - 1; }

// -1, 0 or 1 without forming the difference, which could overflow.
int Sign(int to, int from) { return (to > from) - (to < from); }

// The pair of the step from the current to the next state, or null.
const StepPair* CurrentPair(const CharacterStateWalkRun& state) {
  if (!state.activeSequence) return nullptr;
  const StepSequenceElementData* e = Seq::GetCached(*state.activeSequence, state.currentStepStateId);
  if (!e) return nullptr;
  // Only the direction of the change counts: going from state 3 to 1 gives -1 and thus state 3's
  // slow-down step, the same as going from 3 to 2. Stopping, from 0 to -1, uses the slow-down step
  // of state 0.
  return Utils::GetStepPair(*e, Sign(state.nextStepStateId, state.currentStepStateId)).get();
}

// Stricter than CharacterStateResources::Random: an empty list throws here instead of giving no
// animation.
const SpriteAnimationRef& RandomStandAnim() {
  const CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  if (!manager) throw std::runtime_error("A walking character needs a CharacterManager in the scene");
  const auto& anims = manager->resources.standAnims;
  if (anims.empty()) throw std::runtime_error("The CharacterManager has no resources.standAnims to stand with");
  return anims[static_cast<std::size_t>(Random::Range(0, static_cast<int>(anims.size())))];
}

// Turns an empty handle into an error that names the object and the missing part, so callers can
// use the reference directly.
template <class T>
T& Need(const engine::Handle<T>& handle, const engine::Component& state, const char* what) {
  if (T* found = handle.get()) return *found;
  throw std::runtime_error(fmt::format("CharacterStateWalkRun on {} has no {}", state.gameObject().name(), what));
}

// The foot after the finished step, by that step's switch mode.
void SwitchSide(CharacterStateWalkRun& state) {
  const StepPair* pair = CurrentPair(state);
  if (!pair) return;
  switch (pair->switchSideModeAfterStep) {
    case StepSwitchMode::Flip:
      // A side of None counts as not left and becomes Left.
      state.currentStepSide = state.currentStepSide == StepSide::Left ? StepSide::Right : StepSide::Left;
      break;
    case StepSwitchMode::Keep:
      break;
    case StepSwitchMode::Randomize:
      state.currentStepSide = Random::value() > 0.5f ? StepSide::Right : StepSide::Left;
      break;
  }
}

// Whether the walk has come no nearer its target position for too long: the body, which others
// may hold back, measures the progress; a shortest walk nearer counts.
bool GivesUp(CharacterStateWalkRun& state, const CharacterVisualTargetState& v, float minMoveDistance) {
  // Once set, the flag stays until the state is entered again or reset for pooling, even if the
  // body comes nearer later.
  if (state.givenUp) return true;
  const Character* c = state.character.get();
  // The short walk back to where the body is held is not given up.
  if (!c || !v.hasTargetPosition || c->targetState().hasBlockedTarget) return false;
  const float distance = glm::length(v.targetPosition - c->physicsPosition());
  const double now = engine::Clock::time();
  // Small gains do not restart the timer: with a closest distance of 5 and a shortest walk of 0.5,
  // reaching 4.6 changes nothing, while 4.4 becomes the new closest distance. OnEnterState starts
  // from infinity, so the first measurement counts as progress.
  if (distance < state.closestTargetDistance - minMoveDistance) {
    state.closestTargetDistance = distance;
    state.lastProgressTime = now;
  } else if (now - state.lastProgressTime > CharacterStateWalkRun::kMaxTimeWithoutProgress) {
    state.givenUp = true;
  }
  return state.givenUp;
}

int NextStateSlideOffsets(CharacterStateWalkRun& state, CharacterMovementSettings& settings,
                          const CharacterVisualTargetState& v) {
  const bool useTargetDistance = settings.useTargetPosition;
  float targetDistance = 0, margin = 0;
  if (useTargetDistance) {
    const float minMove = Coll::GetMinMoveDist(Steps(settings));
    // A target given up is treated as out of every reach, so the gait slows down and stops.
    targetDistance = GivesUp(state, v, minMove) ? -std::numeric_limits<float>::infinity() : v.targetDistance;
    // GetNextStep takes this margin off its stopping distances, so a step is still made when the
    // target is slightly nearer than the full stopping distance.
    margin = minMove + 0.05f;
  }
  // With a target position the speed of the target is left out of the decision; it counts only for
  // a target without a position, and only when the settings use it.
  if (v.hasTargetPosition || !settings.useTargetSpeed)
    return Utils::GetNextStep(state, useTargetDistance, targetDistance, false, 0, margin);
  return Utils::GetNextStep(state, useTargetDistance, targetDistance, true, glm::length(v.targetVelocity), margin);
}

// The first foot: by the look direction at every step for tiny steps (right while looking into
// the upper half-plane), else at random once.
void ChooseFirstSide(CharacterStateWalkRun& state, const CharacterMovementSettings& settings,
                     const SpriteAnimationDirection& direction) {
  if (state.activeSequence->firstStepMode == FirstStepSideMode::TinyStep) {
    // Looking at 30 degrees is 60 away from straight up and gives Right; looking at -30 is 120
    // away and gives Left. Exactly sideways is 90 away and also gives Left.
    const bool up = std::abs(WrappedDeltaAngle(90.0f, direction.lookDirectionAngle)) < 90.0f;
    state.currentStepSide = up ? StepSide::Right : StepSide::Left;
  } else if (state.currentStepSide == StepSide::None) {
    const float r = Random::value();
    const bool right = settings.flipStepSide ? r < 0.5f : r > 0.5f;
    state.currentStepSide = right ? StepSide::Right : StepSide::Left;
  }
}

}  // namespace

// Missing components are not reported here; OnEnterState throws for them through Need.
void CharacterStateWalkRun::Awake() {
  character = gameObject().GetComponent<Character>();
  fsm = gameObject().GetComponent<ComponentFSM>();
}

void CharacterStateWalkRun::ResetForPooling() {
  activeSequence = nullptr;
  stepCount = 0;
  currentStepSide = StepSide::None;
  currentStepStateId = nextStepStateId = previousStepStateId = 0;
  // A request left over from the previous use would make the next entry start as a prepared run
  // instead of a fresh walk.
  requiresReset = false;
  minDistUntilStopForSpeedup = minDistUntilStopForSameSpeed = minDistUntilStopForSlowdown = 0;
  closestTargetDistance = 0;
  lastProgressTime = 0;
  givenUp = false;
}

void CharacterStateWalkRun::OnEnterState() {
  Character& c = Need(character, *this, "Character");
  CharacterStateUtils::ResetForStateChange(c);
  CharacterPhysicsRigidbodyState& body = c.bodyState();
  Body::SetIsStateKinematic(body, false);
  // Replaces the drag of 1 that ResetForStateChange has just set, so it must come after that call.
  Body::SetDrag(body, 0);
  closestTargetDistance = std::numeric_limits<float>::infinity();
  lastProgressTime = engine::Clock::time();
  givenUp = false;

  // Put straight into walking: start at once. Otherwise a fresh walk, unless ResetToRunStep
  // has set one up.
  if (!Need(fsm, *this, "ComponentFSM").previousState()) {
    CharacterVisualTargetStateUtils::UpdateVisualTargetState(c);
    // ResetWithState also leads here, since it leaves no previous state. The ids and the gait stay
    // as they are; without a gait, PlayCurrentAnim falls back to a standing animation.
    requiresReset = true;
  } else if (!requiresReset) {
    // These zeros steer the first update: no gait lets UpdateActiveSequence choose one, a step
    // count of 0 sends a physics-synced walk to state 1, and a side of None makes ChooseFirstSide
    // draw a foot.
    previousStepStateId = stepCount = currentStepStateId = nextStepStateId = 0;
    currentStepSide = StepSide::None;
    activeSequence = nullptr;
  }

  CharacterMovementSettings& settings = c.settingsManager().settings();
  // Comes after ResetForStateChange because it overwrites the movement mode and offset multiplier
  // set there.
  Utils::UpdateMovementMode(settings, Need(c.animationPlayerMovement, *this, "SpriteAnimationMovement"));
  Body::SetCurrentMaxSpeed(body, Utils::GetMaxSpeed(*this, settings));

  if (requiresReset) {
    // Used up by this entry, so the next one starts a fresh walk unless the flag is set again.
    requiresReset = false;
    SpriteAnimationPlayer& player = Need(c.animationPlayer, *this, "SpriteAnimationPlayer");
    Utils::PlayCurrentAnim(*this, player);
    Body::SetCurrentMaxSpeed(body, Utils::GetMaxSpeed(*this, settings));
    const glm::vec2 look =
        Need(c.animationPlayerDirectionComponent, *this, "SpriteAnimationDirection").lookDirVector();
    // The body starts at full speed in the look direction, to match a walk that begins in
    // mid-motion and not from standing.
    Body::ResetPhysicsVelocity(body, look * Coll::GetPossibleMaxSpeed(Steps(settings)));
    Body::SetPhysicsPosition(body, c.visiblePosition());
    if (settings.followMode == Follow::SyncWithPhysics) c.SetVisiblePosition(c.physicsPosition());
    if (player.currentAnim) {
      const int frames = static_cast<int>(player.currentAnim->frames.size());
      // Starting at a random frame keeps characters that are set walking together from all
      // stepping in unison.
      SpriteAnimationPlayerUtils::SetFrameIdInternalWithoutAudioAndEvents(player, Random::Range(0, frames));
    }
  }

  Body::SetMaxFrictionForce(body, Utils::GetFriction(settings));
}

void CharacterStateWalkRun::OnExitState() {
  // A walk that gave up leaves its target blocked, so standing does not start it again.
  if (givenUp)
    if (Character* c = character.get()) CharacterPhysicsTargetStateUtils::BlockCurrentTarget(*c);
}

const std::shared_ptr<StepPair>& Utils::GetStepPair(const StepSequenceElementData& element, int stepChange) {
  if (stepChange > 0) return element.speedupStep;
  if (stepChange < 0) return element.slowdownStep;
  return element.keepSpeedStep;
}

float Utils::GetFriction(const CharacterMovementSettings& settings) { return settings.useFriction ? 15.0f : 0.0f; }

void Utils::UpdateMovementMode(const CharacterMovementSettings& settings, SpriteAnimationMovement& movement) {
  movement.maxDistanceToTarget = settings.maxTargetDistance;
  movement.alwaysDirectlyReachTargetDist = settings.allowSlide ? 0.3f : 0.01f;
  movement.offsetMultiplier = settings.maxSpeedMultiplier;
  movement.movementMode = settings.followMode == Follow::SyncWithPhysics ? SpriteAnimationMovementMode::JumpToTargetOnUpdate
                                                                         : SpriteAnimationMovementMode::SlideToTarget;
  movement.targetLerp = settings.targetLerp;
}

float Utils::GetMaxSpeed(const CharacterStateWalkRun& state, CharacterMovementSettings& settings) {
  StepSequence& fastest = *Fastest(settings);
  // The active gait's state index, applied to the fastest gait; 64 bits so no offset overflows.
  const std::int64_t wanted = std::int64_t{state.currentStepStateId} + settings.maxSpeedStateOffset;
  // The upper limit is applied last, so it wins for a one-state gait and gives 0. With a last
  // state of 3, a current state of 2 and an offset of 5 give 3, while state 0 with no offset gives
  // 1, so a character about to take its first step is not held to the speed of state 0.
  const std::int64_t s = std::min<std::int64_t>(std::max<std::int64_t>(wanted, 1), LastState(fastest));
  return Seq::GetTargetSpeedForState(fastest, static_cast<int>(s)) * settings.maxSpeedMultiplier;
}

void Utils::PlayCurrentAnim(const CharacterStateWalkRun& state, SpriteAnimationPlayer& player) {
  const StepPair* pair = CurrentPair(state);
  // Without a pair, as when there is no gait, the character stands. Any side other than Left, None
  // included, plays the right step.
  const SpriteAnimationRef& anim = !pair                                      ? RandomStandAnim()
                                   : state.currentStepSide == StepSide::Left ? pair->leftStepAnimations
                                                                             : pair->rightStepAnimations;
  SpriteAnimationPlayerUtils::ClearAndPlay(player, anim);
}

void Utils::UpdateActiveSequence(CharacterStateWalkRun& state, CharacterMovementSettings& settings,
                                 const CharacterVisualTargetState& v) {
  // The gait changes only at state 0 (the finished step led there) or when there is none.
  if (state.activeSequence && state.nextStepStateId != 0) return;
  StepSequenceCollection& steps = Steps(settings);
  switch (settings.followMode) {
    case Follow::SlideOffsets: {
      // The fastest gait whose shortest walk fits, the later of equals; all fit while the
      // target moves faster than the slowest step.
      const float minSpeed = Coll::GetMinMoveSpeed(steps);
      const float speed = glm::length(v.targetVelocity);
      std::shared_ptr<StepSequence> choice;
      for (const std::shared_ptr<StepSequence>& seq : steps.stepSequences) {
        if (!seq) continue;
        const bool faster = !choice || Seq::GetMaxSpeed(*choice) <= Seq::GetMaxSpeed(*seq);
        const bool fits = v.targetDistance >= Seq::GetMinMoveDist(*seq) || speed > minSpeed;
        if (faster && fits) choice = seq;
      }
      // When no gait fits, this is null: UpdateActiveStep then returns at once and PlayCurrentAnim
      // shows a standing animation. The choice is made again at the next call.
      state.activeSequence = choice;
      break;
    }
    case Follow::SyncWithPhysics:
      state.activeSequence = steps.stepSequences.empty() ? nullptr : steps.stepSequences.front();
      break;
    case Follow::None:
      break;
  }
}

void Utils::UpdateActiveStep(CharacterStateWalkRun& state, CharacterMovementSettings& settings,
                             const CharacterVisualTargetState& v, const SpriteAnimationDirection& direction) {
  if (!state.activeSequence) return;
  // Has to run before the ids are shifted, because the switch mode belongs to the step just
  // finished, which is still the one from the current to the next state.
  SwitchSide(state);
  // The ids move along by one: previous 1, current 2 and next 3 become previous 2 and current 3,
  // and the next is worked out below. GetNextStep compares previous with current to tell whether
  // the gait is gaining or losing speed.
  state.previousStepStateId = state.currentStepStateId;
  state.currentStepStateId = state.nextStepStateId;
  switch (settings.followMode) {
    case Follow::SlideOffsets:
      state.nextStepStateId = NextStateSlideOffsets(state, settings, v);
      break;
    case Follow::SyncWithPhysics:
      // The first step goes to state 1, or stays in the only state of a one-state gait.
      state.nextStepStateId = state.stepCount == 0
                                  ? std::min(1, LastState(*state.activeSequence))
                                  : GetNextStep(state, false, 0, true, glm::length(v.targetVelocity), 0);
      break;
    case Follow::None:
      break;
  }
  // Counted only after the mode has looked at it, so the first step still sees 0.
  ++state.stepCount;
  ChooseFirstSide(state, settings, direction);
}

// Tries to speed up, then to keep the speed, and otherwise slows down. The result is the next
// state, or -1 to stop.
int Utils::GetNextStep(CharacterStateWalkRun& state, bool useTargetDistance, float targetDistance,
                       bool useTargetSpeed, float targetSpeed, float minMoveDistance) {
  const int c = state.currentStepStateId;
  if (!state.activeSequence) return c;
  StepSequence& seq = *state.activeSequence;
  const StepSequenceElementData* e = Seq::GetCached(seq, c);
  // A state the gait has no data for gives the stop value.
  if (!e) return -1;
  const int n = LastState(seq) + 1;
  const int p = state.previousStepStateId;

  // State 0 keeps its distances whole.
  const float m = c > 0 ? minMoveDistance : 0.0f;
  // Each threshold is what the target distance must exceed for that kind of step: a stopping
  // distance of 2 with a margin of 0.55 gives 1.45. They are also stored in the state.
  const float U = state.minDistUntilStopForSpeedup = e->minDistanceUntilStopForSpeedup - m;
  const float K = state.minDistUntilStopForSameSpeed = e->minDistanceUntilStopForSameSpeed - m;
  const float W = state.minDistUntilStopForSlowdown = e->minDistanceUntilStopForSlowdown - m;
  const float lo = Seq::GetMinSpeedInState(seq, c);
  const float hi = Seq::GetMaxSpeedInState(seq, c);
  // With keepAcceleration, a change of speed under way goes on while the distance allows it; when
  // it does not, the code falls through to the slow-down loop without trying to keep the speed.
  const bool accelerating = c > p && e->keepAcceleration;
  const bool decelerating = c < p && e->keepAcceleration;

  if (useTargetDistance && accelerating) {
    // Speeding on from the last state (only a gait built in code allows it) keeps the state.
    if (U < targetDistance) return std::min(c + 1, n - 1);
  } else if (useTargetDistance && decelerating) {
    if (W < targetDistance) return c - 1;
  } else {
    // Either a fast enough target or enough distance will do. In a state covering speeds 2 to 4, a
    // target speed of 5 speeds up, 3 keeps the speed, and 2 does neither because the lower bound
    // must be exceeded.
    if (c < n - 1 && e->speedupStep &&
        ((useTargetSpeed && targetSpeed >= hi) || (useTargetDistance && U < targetDistance)))
      return c + 1;
    if (e->keepSpeedStep && ((useTargetSpeed && lo < targetSpeed) || (useTargetDistance && K < targetDistance)))
      return c;
  }

  // Slow down, by several states when the distance or the speed asks; state 0 stops (-1). A
  // drop of several states is played as one slow-down step of state c.
  for (int d = c;;) {
    // Ends the search: state 1 goes to 0 and state 0 to -1.
    if (d < 2) return d - 1;
    --d;
    // The slow-down distance is that of state c throughout, so its test passes at the first drop
    // or not at all; only the speed test can pick a state further down. From state 4, if states 3
    // and 2 begin at speeds 3 and 2, a target speed of 2.5 rejects 3 and returns 2.
    if (W < targetDistance || (useTargetSpeed && Seq::GetMinSpeedInState(seq, d) < targetSpeed)) return d;
  }
}

void CharacterStateUtils::ResetToRunStep(Character& character) {
  auto* state = character.gameObject().GetComponent<CharacterStateWalkRun>();
  if (!state)
    throw std::runtime_error(fmt::format("Character {} has no CharacterStateWalkRun", character.gameObject().name()));
  const std::shared_ptr<StepSequence>& fastest = Fastest(character.settingsManager().settings());
  state->activeSequence = fastest;
  state->requiresReset = true;
  // With all three ids equal, the first animation is the keep-speed step of the top state. The ids
  // and the flag are set before the request, because OnEnterState reads them.
  state->currentStepStateId = state->nextStepStateId = state->previousStepStateId = LastState(*fastest);
  state->stepCount = 0;
  CharacterStateUtils::RequestState<CharacterStateWalkRun>(character.animationFsm.ref());
}

template void engine::ComponentRegistry::Register<CharacterStateWalkRun>();

}  // namespace kestrune

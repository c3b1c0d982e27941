/*
 * Turns a character's pointing request into a look direction and arm animations. GetTargetAngle
 * yields the requested angle, which is converted to a view angle for choosing an arm and limiting
 * the turn, then converted back before it is stored in lookDirectionAngle. Entry either puts the
 * arm up at once or leaves that to SetTargetSideIfNeeded, which runs per frame and queues the arm
 * changes. The two share currentSide and transitionIsActive: the flag blocks new arm decisions
 * until the callback on the last queued animation clears it, and exit resets both. Code that needs
 * the character goes through Owner(), which fills in the handles on first use.
 */
#include "characters/states/character_state_pointing.h"

#include <fmt/format.h>
#include <cmath>
#include <exception>
#include <stdexcept>

#include <glm/vec3.hpp>

#include "animation_sound/animation/animation_math_util.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "animation_sound/animation/sprite_animation_rendering_utils.h"
#include "characters/entity/character.h"
#include "characters/entity/character_manager.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/movement/character_visual_target_state.h"
#include "characters/states/character_pointing_state.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_resources.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"
#include "engine/loop/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "framework/logging/debug_extension.h"
#include "geometry/math/float_math.h"
#include "mechanics/character_parts/talking_object.h"

namespace kestrune {

namespace {

using Side = CharacterStatePointing::Side;
using Player = SpriteAnimationPlayerUtils;
using Rendering = SpriteAnimationRenderingUtils;
using Utils = CharacterStatePointingUtils;

// Degrees per radian. Dividing by it gives radians: 90 / 57.3 is about 1.57.
constexpr float kDegrees = 180.0f / 3.14159265358979f;

// Arm ranges and turning work on view angles, while lookDirectionAngle is stored in the other
// frame, so each read goes through ToView and each write through FromView.
float ToView(const SpriteAnimationPlayer& player, float angle) {
  return Rendering::ConvertMovementToOutputLookDirAngleInternal(player, angle);
}
float FromView(const SpriteAnimationPlayer& player, float viewAngle) {
  return Rendering::ConvertOutputToMovementLookDirAngleInternal(player, viewAngle);
}

SpriteAnimationDirection& Direction(const Character& c) {
  if (SpriteAnimationDirection* d = c.animationPlayerDirection()) return *d;
  throw std::runtime_error(fmt::format("Character {} has no SpriteAnimationDirection", c.gameObject().name()));
}

CharacterPointingState& PointingState(const Character& c) {
  if (CharacterPointingState* s = c.pointingState.get()) return *s;
  throw std::runtime_error(fmt::format("Character {} has no CharacterPointingState", c.gameObject().name()));
}

// Meant for a raised arm only: None would come back as Left.
Side Other(Side side) { return side == Side::Left ? Side::Right : Side::Left; }

// From current toward target along the shorter way, by at most maxStep degrees.
float MoveTowardsAngle(float current, float target, float maxStep) {
  // The signed difference gives the turning direction. From 10 to 50 with maxStep 4.5 the delta is
  // 40, so the result is 14.5; from 48 to 50 the delta fits and the target is reached exactly.
  const float delta = WrappedDeltaAngle(current, target);
  if (std::abs(delta) <= maxStep) return current + delta;
  return current + std::copysign(maxStep, delta);
}

// GetTargetSide that reports a missing arm instead of throwing, so one character without an
// arm for its angle never stops the state systems for the others.
bool TryGetTargetSide(CharacterStatePointing& pointing, float viewAngle, Side& side) {
  // When GetTargetSide throws, side keeps the value the caller gave it, so callers must test the
  // result before using it.
  try {
    side = Utils::GetTargetSide(pointing, viewAngle);
    return true;
  } catch (const std::runtime_error& e) {
    pointing.ReportNoArm(e.what());
    return false;
  }
}

const SpriteAnimationRef& RandomStand() {
  return CharacterStateResources::Random(CharacterStateResources::Get().standAnims);
}

}  // namespace

// Only the two arm assets are described as fields; the handles, the sides and the flags are set at
// run time.
void CharacterStatePointing::DescribeFields(engine::FieldSet<CharacterStatePointing>& f) {
  f.Add("leftSideData", &CharacterStatePointing::leftSideData)
      .Add("rightSideData", &CharacterStatePointing::rightSideData);
}

void CharacterStatePointing::Awake() { Owner(); }

// Sets everything up on the first call, whether that comes from Awake, a state entry or the
// utilities; woken_ makes later calls return the character only. This keeps preferredSide from
// being drawn again.
Character& CharacterStatePointing::Owner() {
  if (!woken_) {
    woken_ = true;
    character = &CharacterStateResources::RequireCharacter(gameObject(), kTypeName);
    fsm = gameObject().GetComponent<ComponentFSM>();
    // The callback holds a handle instead of a bare this, because a queued animation can outlive
    // the component; it then does nothing.
    finishTransitionDelegate = [self = engine::Handle<CharacterStatePointing>(this)] {
      if (CharacterStatePointing* s = self.get()) s->FinishTransition();
    };
    preferredSide = engine::Random::value() > 0.5f ? Side::Right : Side::Left;
  }
  return character.ref();
}

// woken_ stays set, so a reused object keeps its handles, its delegate and the preferredSide drawn
// earlier.
void CharacterStatePointing::InitFromPoolBeforeEnable() { noArmReported_ = false; }

void CharacterStatePointing::ReportNoArm(const char* message) {
  // The per-frame update retries while no arm fits, so without this latch the same error would be
  // logged on each of those frames.
  if (noArmReported_) return;
  noArmReported_ = true;
  engine::Log::Error(fmt::format("{} ({}): it keeps no arm", message, gameObject().name()));
}

void CharacterStatePointing::OnEnterState() {
  Character& c = Owner();
  CharacterStateUtils::ResetForStateChange(c);
  CharacterPhysicsRigidbodyStateUtils::SetIsStateKinematic(c.bodyState(), false);
  SpriteAnimationPlayer& player = c.animationPlayer.ref();
  ComponentFSM* machine = fsm.get();
  // No previous state means there is no standing pose to raise the arm from, so the raising
  // animation is skipped and the angle is set without the speed limit.
  if (machine && !machine->previousState()) {
    // Put straight into pointing (a set-up or a spawn): the arm is up at once.
    SpriteAnimationDirection& direction = Direction(c);
    // The current look direction is the default, so a character with no usable request keeps
    // facing the way it already does.
    const float view = ToView(player, Utils::GetTargetAngle(*this, direction.lookDirectionAngle));
    direction.lookDirectionAngle = FromView(player, view);
    Side side = Side::None;
    if (TryGetTargetSide(*this, view, side)) {
      // transitionIsActive stays false here, since nothing is queued: the next update may already
      // change the arm.
      currentSide = side;
      Player::ClearAndPlay(player, Utils::GetSideData(*this, side)->pointingAnim);
      return;
    }
  }
  // The arm is raised by the next update.
  const SpriteAnimationRef& stand = RandomStand();
  // Base names are compared so that a character already playing this stand animation is not
  // restarted.
  if (player.currentAnim && stand && player.currentAnim->baseName() != stand->baseName())
    Player::ClearAndPlay(player, stand);
}

// Exits also run on the way into a pool and while a scene closes, where the manager may be gone.
void CharacterStatePointing::OnExitState() {
  // Both fields are reset before the manager is looked up, so the early return below cannot leave
  // an old arm or a blocked transition for the next entry.
  currentSide = Side::None;
  transitionIsActive = false;
  const CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  if (!manager) return;
  Player::ClearAndPlay(Owner().animationPlayer.ref(), CharacterStateResources::Random(manager->resources.standAnims));
}

// Null can mean two things: no side was asked for, or that side has no asset. Callers have to
// check before they use the result.
const CharacterPointingSideData* CharacterStatePointingUtils::GetSideData(const CharacterStatePointing& pointing,
                                                                          Side side) {
  switch (side) {
    case Side::Left: return pointing.leftSideData.get();
    case Side::Right: return pointing.rightSideData.get();
    case Side::None: return nullptr;
  }
  return nullptr;
}

// The default is returned as it is, without the randomization. The callers here pass the current
// look direction, so an ended request or a lost target leaves the character's angle unchanged.
float CharacterStatePointingUtils::GetTargetAngle(CharacterStatePointing& pointing, float defaultAngle) {
  const Character& c = pointing.Owner();
  const CharacterPointingState& state = PointingState(c);
  float angle = 0;
  switch (state.pointAtMode) {
    case CharacterPointAtMode::NotPointing: return defaultAngle;
    case CharacterPointAtMode::Target: {
      const engine::GameObject* target = state.pointAtTarget.get();
      if (!target) return defaultAngle;  // the target is gone: skip it this frame
      const glm::vec2 to = glm::vec2(target->transform().position()) + state.pointAtTargetOffset;
      angle = AnimationMathUtil::GetLookDirAngle(c.visiblePosition(), to);
      break;
    }
    case CharacterPointAtMode::Direction: angle = AnimationMathUtil::GetLookDirAngle(state.pointAtDirection); break;
  }
  return angle + state.pointAngleRandomization;
}

// A side without an asset counts as not fitting, so a character with one arm uses that arm
// wherever it is valid, whatever preferredSide says.
Side CharacterStatePointingUtils::GetTargetSide(const CharacterStatePointing& pointing, float viewAngle) {
  const CharacterPointingSideData* left = pointing.leftSideData.get();
  const CharacterPointingSideData* right = pointing.rightSideData.get();
  const bool leftValid = left && left->IsValid(viewAngle);
  const bool rightValid = right && right->IsValid(viewAngle);
  if (leftValid && rightValid) return pointing.preferredSide;
  if (leftValid) return Side::Left;
  if (rightValid) return Side::Right;
  throw std::runtime_error(fmt::format("Can't find valid pointing arm{}", viewAngle));
}

// The order matters: the arm is chosen first because that may clamp the target, then the character
// turns toward the result, and only then are animations picked.
void CharacterStatePointingUtils::SetTargetSideIfNeeded(CharacterStatePointing& pointing) {
  Character& c = pointing.Owner();
  const CharacterPointingState& state = PointingState(c);
  SpriteAnimationPlayer& player = c.animationPlayer.ref();
  SpriteAnimationDirection& direction = Direction(c);
  // Taken before anything changes: current and data describe the arm that is up now, even while
  // next already names another one.
  const Side current = pointing.currentSide;
  const CharacterPointingSideData* data = GetSideData(pointing, current);
  const float cur = ToView(player, direction.lookDirectionAngle);
  float tgt = ToView(player, GetTargetAngle(pointing, direction.lookDirectionAngle));
  Side next = current;

  // 1. The arm that fits, unless an arm animation is still being played through.
  if (!pointing.transitionIsActive) {
    if (state.pointAtMode == CharacterPointAtMode::NotPointing || CharacterTargetUtils::RequireStep(c)) {
      next = Side::None;
    } else if (current != Side::None) {
      // The jump is tested before the range ends. With the view at 10, a target of 80 is 70
      // degrees away and drops the arm, even if it also lies past the range; a target of 60 is 50
      // away and goes on to the range test.
      if (std::abs(WrappedDeltaAngle(cur, tgt)) > maxDeltaAngle) {
        next = Side::None;
      } else if (data && (data->ReachedMin(tgt) || data->ReachedMax(tgt))) {
        // The clamp keeps the turn below inside the range of the arm that is still up.
        tgt = data->ClampAngle(tgt);
        next = Other(current);
      }
    } else if (!TryGetTargetSide(pointing, tgt, next)) {
      return;  // no arm fits: the character keeps none and tries again next frame
    }
  }
  // 2. No arm up and none wanted: back to standing.
  if (!pointing.transitionIsActive && next == Side::None && current == Side::None) {
    if (ComponentFSM* machine = pointing.fsm.get()) CharacterStateUtils::RequestState<CharacterStateIdle>(*machine);
    return;
  }
  // 3. Turning: at a bounded speed while an arm is up.
  float view = tgt;
  // With an arm up, a frame of 1/60 s allows 270 / 60 = 4.5 degrees. With no arm and no transition
  // the character faces the target at once.
  if (current != Side::None || pointing.transitionIsActive)
    view = MoveTowardsAngle(cur, tgt, engine::Clock::deltaTime() * maxAnglePerSecond);
  direction.lookDirectionAngle = FromView(player, view);
  // 4.
  if (c.debug) {
    // The line shows the target view angle, not the angle reached so far, so the two differ while
    // the turn is under way.
    const glm::vec2 from = c.visiblePosition();
    const glm::vec2 to = from + 5.0f * glm::vec2(std::cos(tgt / kDegrees), std::sin(tgt / kDegrees));
    DebugExtension::DebugLine(glm::vec3(from, 0), glm::vec3(to, 0), engine::Color{0, 0, 1, 1});
  }
  // During a transition the character still turns, but its animations are left alone so that the
  // queue can play through.
  if (pointing.transitionIsActive) return;
  // 6. The arm stays: held out, or its talking variant at the boil angle.
  if (next == current) {
    // Two equal None sides have already returned in step 2, so data is null here only if the
    // current side has no asset.
    if (!data) return;
    const TalkingObject* talking = c.talkingObject.get();
    const bool boil = talking && talking->isTalking() &&
                      std::abs(WrappedDeltaAngle(direction.lookDirectionAngle, data->pointingBoilAngle)) <= 0.1f;
    const SpriteAnimationRef& anim = boil ? data->pointingBoilAnim : data->pointingAnim;
    // Played only on a change; otherwise the animation would start over on each frame.
    if (!(player.currentAnim == anim)) Player::ClearAndPlay(player, anim);
    return;
  }
  // 7. The arm changes, through animations queued behind whatever plays.
  const CharacterPointingSideData* nextData = GetSideData(pointing, next);
  // Only the last animation queued in each branch carries finishTransitionDelegate, so the earlier
  // ones do not release the arm.
  pointing.transitionIsActive = true;
  if (next != Side::None && current != Side::None) {
    // Switching arms: out past the end the angle left by, then the other arm held out.
    const bool pastMax = data->ReachedMax(tgt);
    if (pastMax || data->ReachedMin(tgt)) {
      const float exitAngle = pastMax ? data->maxExitAngle() : data->minExitAngle();
      Player::AddToQueue(player, pastMax ? data->maxExitAnim : data->minExitAnim,
                         [character = engine::Handle<Character>(&c), exitAngle] {
                           // The character may be gone by the time the callback runs, so the
                           // handle is resolved again. The look direction then jumps to the exit
                           // angle, from which later turning continues.
                           Character* owner = character.get();
                           SpriteAnimationDirection* d = owner ? owner->animationPlayerDirection() : nullptr;
                           if (d && owner->animationPlayer) d->lookDirectionAngle = FromView(owner->animationPlayer.ref(), exitAngle);
                         });
    }
    Player::AddToQueue(player, nextData->pointingAnim, pointing.finishTransitionDelegate);
  } else if (next != Side::None) {
    // Raising.
    Player::AddToQueue(player, nextData->standToPointingAnim, 0, {});
    Player::AddToQueue(player, nextData->pointingAnim, pointing.finishTransitionDelegate);
  } else {
    // Lowering.
    Player::AddToQueue(player, data->pointingToStandAnim, 0, {});
    Player::AddToQueue(player, RandomStand(), pointing.finishTransitionDelegate);
  }
  // The new side is recorded while its animations are still queued. The next update therefore
  // reads the new arm's data, and transitionIsActive keeps it from deciding again too early.
  pointing.currentSide = next;
}

// An explicit instantiation, so the registration code for this type is generated in this
// translation unit.
template void engine::ComponentRegistry::Register<CharacterStatePointing>();

}  // namespace kestrune

/*
 * Moves a player's object over the game plane, either by the offsets authored in its animation or
 * toward a target body. The offset paths pick an angle, rotate the offset by it and end in
 * MoveByOffsets, which applies the multiplier and the y scale. SlideToTarget mixes both: it
 * predicts where the body will be, then either heads straight there or takes the frame's own
 * offset bent toward it. Positions are written directly to the transform of objectToMove.
 */
#include "animation_sound/animation/sprite_animation_player_movement_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "animation_sound/animation/animation_math_util.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/animation/sprite_animation_player_siblings.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "animation_sound/animation/sprite_animation_rendering_utils.h"
#include "framework/logging/debug_extension.h"
#include "geometry/math/float_math.h"
#include "geometry/math/vector_math.h"

namespace kestrune {

namespace {
using Move = SpriteAnimationPlayerMovementUtils;
constexpr float f = AnimationMathUtil::yScaleFactor;

glm::vec2 Position2D(const engine::GameObject& object) {
  const glm::vec3& p = object.transform().position();
  return {p.x, p.y};
}

// A view offset turned by the look angle, scaled, and brought onto the game plane's y.
glm::vec2 TurnedOffset(glm::vec2 worldOffset, float angle, float multiplier) {
  glm::vec2 r = AnimationMathUtil::GetRotatedPixelOffset(worldOffset, angle) * multiplier;
  r.y /= f;
  return r;
}

// Never overshoots: from (0, 0) to (3, 4) with maxDistance 2, the length is 5 and the result is
// (1.2, 1.6).
glm::vec2 MoveTowards(glm::vec2 from, glm::vec2 to, float maxDistance) {
  const glm::vec2 d = to - from;
  const float length = glm::length(d);
  if (length <= maxDistance || length == 0) return to;
  return from + d / length * maxDistance;
}
}  // namespace

float Move::GetActualAngle(const Player& p, bool lock) {
  const SpriteAnimationDirection* direction = p.direction();
  if (!direction) return 0;
  // Without a current frame or a matching sprite set, the lock has no effect and the free look
  // angle is used.
  if (lock && p.currentFrame)
    if (const SpriteData* set = SpriteAnimationFrameUtils::GetSpriteDataInDirection(
            *p.currentFrame, direction->lookDirectionAngle))
      return set->lookDirectionAngle;
  return direction->lookDirectionAngle;
}

void Move::MoveByOffsets(Player& p, glm::vec2 offsets) {
  SpriteAnimationMovement* movement = p.movement();
  if (!movement || !p.direction() || !movement->objectToMove) return;
  engine::Transform& t = movement->objectToMove->transform();
  const float m = movement->offsetMultiplier;
  // Offsets are added to the position and z is kept, whereas the target modes set z to 0.
  t.SetPosition(t.position() + glm::vec3(offsets.x * m, offsets.y * m / f, 0));
}

void Move::MoveByStartOffsets(Player& p, bool lock) {
  if (!p.movement() || !p.direction() || !p.currentAnim) return;
  MoveByOffsets(p, AnimationMathUtil::GetRotatedPixelOffset(p.currentAnim->firstFrameWorldOffset(),
                                                            GetActualAngle(p, lock)));
}

void Move::MoveByCurrentFrameOffsets(Player& p, bool lock) {
  if (!p.movement() || !p.direction() || !p.currentFrame) return;
  MoveByOffsets(
      p, AnimationMathUtil::GetRotatedPixelOffset(p.currentFrame->worldOffset(), GetActualAngle(p, lock)));
}

void Move::MoveDirectlyToTarget(Player& p) {
  SpriteAnimationMovement* movement = p.movement();
  // Without a target (its body not made yet, or gone) the object stays where it is.
  if (!movement || !p.direction() || !movement->target || !movement->objectToMove) return;
  const glm::vec2 target = movement->target->position();
  movement->objectToMove->transform().SetPosition({target.x, target.y, 0});
}

void Move::SlideToTarget(Player& p) {
  SpriteAnimationMovement* movement = p.movement();
  const SpriteAnimationDirection* direction = p.direction();
  // A single-frame animation doesn't slide at all.
  if (!movement || !direction || !p.currentFrame || !p.currentAnim || p.currentAnim->frames.size() == 1)
    return;
  if (!movement->target || !movement->objectToMove) return;
  const SpriteAnimation& anim = *p.currentAnim;
  const engine::Rigidbody2D& body = movement->target.ref();
  engine::GameObject& object = movement->objectToMove.ref();
  const float d = SpriteAnimationTickTime::deltaTime;
  const int n = SpriteAnimationPlayerUtils::GetFramesLeftCount(p) + 1;
  const float a = direction->lookDirectionAngle;
  const float m = movement->offsetMultiplier;
  const glm::vec2 position = Position2D(object);

  // Aims at where the body will be when the animation ends, plus the extra look-ahead. With ticks
  // of 1/30 s, 3 ticks per frame, n = 4 and 0.3 s extra, that is 0.7 s ahead, or 1.4 units for a
  // body moving at 2 units per s.
  const glm::vec2 q = body.position() + body.velocity() * (d * anim.frameLengthInTicks() * n +
                                                           movement->additionalExtrapolation);
  const glm::vec2 t = q - position;
  bool allowed = true;
  float turn = 0;
  const float t2 = glm::dot(t, t);
  // Within 0.01 units the direction to the target means nothing, so the turn stays 0 and counts as
  // allowed.
  if (t2 > 0.0001f) {
    turn = WrappedDeltaAngle(a, std::atan2(t.y, t.x) * (180.0f / 3.14159265358979f));
    const float limit = movement->maxSlideDeltaAngle;
    // With a limit of 22.5, a needed turn of 60 becomes 22.5 and clears allowed, so only the
    // short-distance test can still choose the straight path.
    if (turn < -limit || turn > limit) {
      turn = std::clamp(turn, -limit, limit);
      allowed = false;
    }
  }
  // The frame id is inside the frames here: there is a current frame.
  const glm::vec2 r =
      TurnedOffset(anim.worldOffsetsUntilEnd()[static_cast<std::size_t>(p.currentFrameId)], a, m);
  // Straight when the predicted point is very near, or when it is within the allowed turn and
  // closer than the offset stored for this frame id would carry the object. Squared lengths are
  // compared on both sides.
  const bool straight = t2 < movement->alwaysDirectlyReachTargetDistSqr() || (allowed && t2 < glm::dot(r, r));
  glm::vec2 next;
  if (straight) {
    // n >= 1 whenever there is a current frame in the play direction.
    next = position + t / static_cast<float>(std::max(n, 1));
  } else {
    next = position + mathutils::rotate(TurnedOffset(p.currentFrame->worldOffset(), a, m), turn);
    // An infinite limit turns the pull-back off. With a limit of 6 and a correction of at most 10,
    // a gap of 9 is cut to 6, but a gap of 20 only to 10. The gap is measured to the body's
    // present position, not the predicted one.
    if (std::isfinite(movement->maxDistanceToTarget)) {
      const glm::vec2 g = body.position() - next;
      const float g2 = glm::dot(g, g);
      const float maxDistance = movement->maxDistanceToTarget;
      if (g2 > maxDistance * maxDistance) {
        const float gl = std::sqrt(g2);
        next += g / gl * std::min(movement->maxCorrection, gl - maxDistance);
      }
    }
    // Zero or less skips this step. Otherwise a speed of 3, a tick of 1/30 s and a targetLerp of
    // 0.5 add up to 0.05 units toward the body.
    if (movement->targetLerp > std::numeric_limits<float>::denorm_min())
      next = MoveTowards(next, body.position(), glm::length(movement->velocity) * d * movement->targetLerp);
  }
  object.transform().SetPosition({next.x, next.y, 0});
  if (p.debug) {
    // One millisecond short of the frame's duration, so a frame's points go before the next
    // frame's are drawn.
    const float life = d * anim.frameLengthInTicks() - 0.001f;
    const glm::vec2 target = body.position();
    DebugExtension::DebugPoint({q.x, q.y, 0}, engine::Color{0, 1, 1, 1}, 0.3f, life);
    DebugExtension::DebugPoint({target.x, target.y, 0}, engine::Color{1, 0, 1, 1}, 0.3f, life);
    // Red marks a straight step, green one that followed the frame's offset.
    const engine::Color lineColor = straight ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1};
    DebugExtension::DebugLine({next.x, next.y, 0}, {movement->prevPos.x, movement->prevPos.y, 0}, lineColor,
                              movement->debugDuration);
  }
}

}  // namespace kestrune

/*
 * Turns play, queue and clear calls into a single pending request on the player, then applies it.
 * Outside an active tick the request is applied within the call and the frame's sprites follow;
 * during one it stays pending, and a later request overwrites it. The queue is a list plus the id
 * of its current item, where -1 means that none has been started, and moving on in it ends in the
 * same request path. Applying a request replaces the animation, frame and finish callback first,
 * and only then sends frame events and does the start movement.
 */
#include "animation_sound/animation/sprite_animation_player_utils.h"

#include <algorithm>

#include <fmt/format.h>
#include <memory>

#include "animation_sound/animation/animation_problems.h"
#include "animation_sound/animation/sprite_animation_audio.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/animation/sprite_animation_player_events.h"
#include "animation_sound/animation/sprite_animation_player_movement_utils.h"
#include "animation_sound/animation/sprite_animation_player_siblings.h"
#include "animation_sound/animation/sprite_animation_rendering_utils.h"
#include "engine/loop/clock.h"
#include "engine/platform/log.h"

namespace kestrune {

namespace {
using Utils = SpriteAnimationPlayerUtils;
using Direction = AnimationPlayDirection;
using Mode = SpriteAnimationMovementMode;

// No animation counts as zero frames, so callers need no null check of their own.
int FrameCount(const SpriteAnimationRef& anim) { return anim ? static_cast<int>(anim->frames.size()) : 0; }

// The start root motion of the movement mode, then the velocity measurement.
void MoveOnStart(SpriteAnimationPlayer& p, SpriteAnimationMovement& movement) {
  using Move = SpriteAnimationPlayerMovementUtils;
  switch (movement.movementMode) {
    case Mode::MoveByOffsetsWithFreeRotation:
      Move::MoveByStartOffsets(p, false);
      break;
    case Mode::MoveByOffsets:
      Move::MoveByStartOffsets(p, true);
      break;
    case Mode::JumpToTargetOnMove:
      Move::MoveDirectlyToTarget(p);
      break;
    default:
      break;
  }
  // Runs for the modes without a start move too, and after the move for the others, so that
  // displacement is part of the measured velocity.
  Utils::UpdateAnimationVelocity(movement);
}
}  // namespace

void Utils::ClearAndPlay(Player& p, const SpriteAnimationRef& anim, AnimationCallback onFinish) {
  ClearAndPlay(p, anim, Direction::Forward, 0, std::move(onFinish));
}
void Utils::ClearAndPlay(Player& p, const SpriteAnimationRef& anim, int startFrame,
                         AnimationCallback onFinish) {
  ClearAndPlay(p, anim, Direction::Forward, startFrame, std::move(onFinish));
}
void Utils::ClearAndPlay(Player& p, const SpriteAnimationRef& anim, Direction direction, int startFrame,
                         AnimationCallback onFinish) {
  // Has to come before the request: with the id back at -1, an item added while this animation
  // plays gets index 0 and waits its turn.
  ClearQueue(p);
  PlayInternal(p, anim, direction, startFrame, std::move(onFinish));
}

void Utils::AddToQueue(Player& p, const SpriteAnimationRef& anim, AnimationCallback onFinish) {
  AddToQueueInternal(p, anim, Direction::Forward, 0, std::move(onFinish));
}
void Utils::AddToQueue(Player& p, const SpriteAnimationRef& anim, int startFrame,
                       AnimationCallback onFinish) {
  AddToQueueInternal(p, anim, Direction::Forward, startFrame, std::move(onFinish));
}
void Utils::AddToQueue(Player& p, const SpriteAnimationRef& anim, Direction direction, int startFrame,
                       AnimationCallback onFinished) {
  AddToQueueInternal(p, anim, direction, startFrame, std::move(onFinished));
}

void Utils::ClearAndPlayWithoutAudioAndEvents(Player& p, const SpriteAnimationRef& anim, int startFrame) {
  ClearQueue(p);
  // With 10 frames a start of 12 becomes 9 and -1 becomes 0; an empty or missing animation gives
  // 0.
  startFrame = std::clamp(startFrame, 0, std::max(FrameCount(anim) - 1, 0));
  p.animQueue.push_back({{}, anim, startFrame, Direction::Forward});
  p.currentQueueItemId = 0;
  RecordRequest(p, anim, Direction::Forward, startFrame, {});
  // The request is still pending here, so currentFrame belongs to the previous animation; the
  // steps below would mark and draw the wrong frame.
  if (p.isTickActive) return;
  PlayInternalNow(p, false);
  // The frame counts as heard, so the frame-audio pass of this tick passes it by.
  if (SpriteAnimationAudio* audio = p.audio()) {
    audio->lastFrameAudio = p.currentFrame;
    audio->lastAnimationAudio = p.currentAnim;
  }
  SpriteAnimationRenderingUtils::UpdateSpritesRenderer(p);
}

void Utils::Clear(Player& p) {
  ClearQueue(p);
  PlayInternal(p, {}, Direction::Forward, 0, {});
}

void Utils::ClearQueue(Player& p) {
  p.animQueue.clear();
  p.currentQueueItemId = -1;
}

void Utils::PlayInternal(Player& p, const SpriteAnimationRef& anim, Direction direction, int startFrame,
                         AnimationCallback onFinish) {
  RecordRequest(p, anim, direction, startFrame, std::move(onFinish));
  if (p.isTickActive) return;
  PlayInternalNow(p);
  SpriteAnimationPlayerAudioUtils::DoFrameChangedAudio(p);
  SpriteAnimationRenderingUtils::UpdateSpritesRenderer(p);
}

void Utils::PlayInternalNow(Player& p, bool sendEvents) {
  if (!p.animationToPlayIsQueued) return;
  if (p.debug)
    engine::Log::Info(fmt::format("Play animation: {} {}", AnimationName(p.animationToPlay),
                                  SpriteAnimationTickTime::deltaTime));
  p.currentAnim = std::move(p.animationToPlay);
  p.playDirection = p.animationToPlayDirection;
  if (p.currentAnim) {
    const int start = p.animationToPlayStartFrame;
    const int frames = FrameCount(p.currentAnim);
    if (frames == 0) {
      // Nothing to show; the player steps on as it would with no animation.
      ReportAnimationProblemOnce(
          p.currentAnim.get(),
          fmt::format("Animation {} has no frames; nothing is shown", AnimationName(p.currentAnim)));
      // Whatever the id, UpdateCurrentFrame finds no frame in an empty list and sets currentFrame
      // to null.
      p.currentFrameId = start;
    } else if (start < frames) {
      p.currentFrameId = start;
    } else {
      engine::Log::Error(fmt::format("Frame id out of range. animation={0} startFrame={1}",
                                     AnimationName(p.currentAnim), start));
      p.currentFrameId = 0;
    }
    // An empty new callback still replaces an old one, so the callback of an interrupted animation
    // is dropped without being called here.
    if (p.animationToPlayOnFinish || p.onFinishCurrentAnim)
      p.onFinishCurrentAnim = std::move(p.animationToPlayOnFinish);
  } else {
    p.currentFrameId = 0;
    if (p.onFinishCurrentAnim) p.onFinishCurrentAnim = nullptr;
  }
  // The pending fields are reset before the events go out, because a handler may make a new
  // request and a later reset would wipe it.
  p.animationToPlayIsQueued = false;
  p.animationToPlayDirection = Direction::Forward;
  p.animationToPlayStartFrame = 0;
  if (p.animationToPlayOnFinish) p.animationToPlayOnFinish = nullptr;
  // animationToPlay was moved from: it is none already.
  p.finishedAnimation = {};
  UpdateCurrentFrame(p);
  // Set only for animations that count their skipped frames per player: with skipFrames 2 the
  // counter starts at 2, while a synchronized animation or none gives 0.
  p.skipFramesLeft = p.currentAnim && !p.currentAnim->synchronizedSkipFrames ? p.currentAnim->skipFrames : 0;
  if (sendEvents) SendFrameChangedEventNow(p);
  MoveOnPlay(p);
}

void Utils::MoveOnPlay(Player& p) {
  SpriteAnimationMovement* movement = p.movement();
  if (movement && p.direction()) {
    // Without an object nothing is moved or measured, but the move event is still sent.
    if (movement->objectToMove) MoveOnStart(p, *movement);
    p.SendAfterObjectMoveEvent();
  }
}

void Utils::AddToQueueInternal(Player& p, const SpriteAnimationRef& anim, Direction direction, int startFrame,
                               AnimationCallback onFinished) {
  // Only a warning: the empty item is queued all the same, and reaching it plays no animation.
  if (!anim) engine::Log::Warning("Empty animation queued");
  const int rememberedId = p.currentQueueItemId;
  const int oldLength = static_cast<int>(p.animQueue.size());
  // The start frame is stored as given. A -1 is resolved when the item is requested, so a backward
  // item of 6 frames then starts at 5.
  p.animQueue.push_back({std::move(onFinished), anim, startFrame, direction});
  if (rememberedId >= oldLength || !p.currentAnim) {
    // Points just before the new item, since PlayNextInQueue adds one: with 3 items after the
    // append the id becomes 1 and item 2 starts; with a single item it becomes -1 and item 0
    // starts.
    p.currentQueueItemId = static_cast<int>(p.animQueue.size()) - 2;
    PlayNextInQueue(p);
  }
}

void Utils::PlayNextInQueue(Player& p) {
  if (p.animQueue.empty()) {
    p.currentQueueItemId = -1;
    return;
  }
  int index = p.currentQueueItemId + 1;
  // A negative id other than -1 (never made here) would index before the list: start over.
  if (index < 0) index = 0;
  if (index >= static_cast<int>(p.animQueue.size())) {
    switch (p.queueEndMode) {
      case Player::QueueEndMode::Clear:
        // Empties the list only; the current animation is left as it is.
        ClearQueue(p);
        return;
      case Player::QueueEndMode::Wait:
        // The id stays on the last item, so one appended later is the next in line: with 2 items
        // the id stays 1, and a third is found at index 2.
        return;
      case Player::QueueEndMode::Loop:
        index = 0;
        break;
    }
  }
  // Stored before the request, which may run handlers that change the queue; storing it afterwards
  // would overwrite their id.
  p.currentQueueItemId = index;
  // Copied: the request may clear or grow the queue.
  Player::QueueItem item = p.animQueue[static_cast<std::size_t>(index)];
  // The callback is moved out of the copy, so the list keeps its own for the next round of a
  // looping queue.
  PlayInternal(p, item.animation, item.playDirection, item.startFrame, std::move(item.onFinished));
}

const SpriteAnimationRef& Utils::GetQueueEndAnim(const Player& p) {
  // The reference points into the player or its queue, so use it before either changes.
  return p.animQueue.empty() ? p.currentAnim : p.animQueue.back().animation;
}

const std::string& Utils::GetQueueEndAnimBaseName(const Player& p) {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  const SpriteAnimationRef& anim = GetQueueEndAnim(p);
  return anim ? anim->baseName() : none;
}

int Utils::GetFramesLeftCount(const Player& p) {
  // Frames after the current one: of 8 frames at id 5, forward leaves 2 and backward leaves 5.
  // Forward with no animation at id 0 gives -1.
  if (p.playDirection == Direction::Forward) return FrameCount(p.currentAnim) - p.currentFrameId - 1;
  return p.currentFrameId;
}

void Utils::SetFrameIdInternalWithoutAudioAndEvents(Player& p, int id) {
  if (id == p.currentFrameId) return;
  p.currentFrameId = id;
  UpdateCurrentFrame(p);
  // During a tick only frameChanged is set, which leaves the drawing to the sprite pass.
  if (!p.isTickActive) SpriteAnimationRenderingUtils::UpdateSpritesRenderer(p);
}

void Utils::SendFrameEvents(Player& p) {
  // Must not be null; SendFrameChangedEventNow checks that. Held locally because a handler may
  // change the player's currentFrame during the loop.
  const SpriteAnimationFrame* frame = p.currentFrame;
  // Ids are rebuilt on load; a frame changed since then has fewer ids than names.
  const std::size_t count = std::min(frame->events.size(), frame->generatedEventIds.size());
  if (SpriteAnimationPlayerEvents* events = p.events()) {
    for (std::size_t i = 0; i < count; ++i) events->Append(frame->generatedEventIds[i]);
    return;
  }
  // A handler may start another animation at once; this one stays alive while its ids are read
  // (the asset alone: copying the reference would copy its path).
  const std::shared_ptr<SpriteAnimation> keep = p.currentAnim.shared();
  for (std::size_t i = 0; i < count; ++i) p.SendAnimationEvent(frame->generatedEventIds[i]);
}

void Utils::UpdateAnimationVelocity(SpriteAnimationMovement& movement) {
  // Needs objectToMove to be set, as MoveOnPlay makes sure before it gets here.
  const glm::vec3 position3 = movement.objectToMove->transform().position();
  const glm::vec2 position{position3.x, position3.y};
  const float t = engine::Clock::time();
  const float dt = t - movement.prevTime;
  // Moving 0.5 in 0.25 seconds gives 2 per second. A second call at the same clock time has dt 0
  // and sets the velocity to zero instead of dividing by it.
  movement.velocity = dt > 0 ? (position - movement.prevPos) / dt : glm::vec2(0.0f);
  movement.prevPos = position;
  movement.prevTime = t;
}

}  // namespace kestrune

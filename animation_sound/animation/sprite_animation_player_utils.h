#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "animation_sound/animation/sprite_animation_player.h"

namespace kestrune {

class SpriteAnimationMovement;

// The play and queue operations of a player. A request made while the player's tick is active
// is recorded and applied by the tick's play system; otherwise it is applied inside the call.
struct SpriteAnimationPlayerUtils {
  using Player = SpriteAnimationPlayer;
  using Direction = AnimationPlayDirection;

  static void ClearAndPlay(Player& p, const SpriteAnimationRef& anim, AnimationCallback onFinish = {});
  static void ClearAndPlay(Player& p, const SpriteAnimationRef& anim, int startFrame,
                           AnimationCallback onFinish);
  static void ClearAndPlay(Player& p, const SpriteAnimationRef& anim, Direction direction, int startFrame,
                           AnimationCallback onFinish);
  static void AddToQueue(Player& p, const SpriteAnimationRef& anim, AnimationCallback onFinish = {});
  static void AddToQueue(Player& p, const SpriteAnimationRef& anim, int startFrame,
                         AnimationCallback onFinish);
  static void AddToQueue(Player& p, const SpriteAnimationRef& anim, Direction direction, int startFrame,
                         AnimationCallback onFinished);
  // Empties the queue and plays `anim` from `startFrame` (brought into its frames) as the queue's
  // only item, without the sounds and events of the frame it enters: a loop joined part-way,
  // such as a row of clappers out of step. The frames after it sound as usual. Made while the
  // player's tick is active, the request waits for the tick's play system like any other and
  // its first frame is entered normally then.
  static void ClearAndPlayWithoutAudioAndEvents(Player& p, const SpriteAnimationRef& anim, int startFrame);
  // Empties the queue and shows nothing.
  static void Clear(Player& p);
  // Empties the queue; requests nothing.
  static void ClearQueue(Player& p);

  static void PlayInternal(Player& p, const SpriteAnimationRef& anim, Direction direction, int startFrame,
                           AnimationCallback onFinish);
  // The request PlayInternal records, without applying it (it is applied by PlayInternalNow).
  static void RecordRequest(Player& p, const SpriteAnimationRef& anim, Direction direction, int startFrame,
                            AnimationCallback&& onFinish) {
    p.animationToPlayIsQueued = true;
    p.animationToPlay = anim;
    p.animationToPlayDirection = direction;
    // Both empty, as most requests are: nothing to move.
    if (onFinish || p.animationToPlayOnFinish) p.animationToPlayOnFinish = std::move(onFinish);
    if (startFrame == -1)
      startFrame = direction == Direction::Backward && anim ? static_cast<int>(anim->frames.size()) - 1 : 0;
    p.animationToPlayStartFrame = startFrame;
  }
  static void AddToQueueInternal(Player& p, const SpriteAnimationRef& anim, Direction direction,
                                 int startFrame, AnimationCallback onFinished);
  static void PlayNextInQueue(Player& p);
  // Applies the pending request, if any; `sendEvents` false enters its frame silently.
  static void PlayInternalNow(Player& p, bool sendEvents = true);

  static const SpriteAnimationRef& GetQueueEndAnim(const Player& p);
  // The animation's own name (no copy: kids entering Idle compare it every time).
  static const std::string& GetQueueEndAnimBaseName(const Player& p);
  static bool IsFinishedOrNotPlaying(const Player& p) {
    if (!p.currentAnim) return true;
    if (p.playDirection == Direction::Forward)
      return FrameBytes(p.currentFrameId) >= ListBytes(*p.currentAnim);
    return p.currentFrameId < 0;
  }
  static int GetFramesLeftCount(const Player& p);
  static void SetFrameIdInternalWithoutAudioAndEvents(Player& p, int id);
  static void UpdateCurrentFrame(Player& p) {
    const SpriteAnimation* anim = p.currentAnim.get();
    // A negative id is before the list: as unsigned, its place lies past the end.
    const auto place = static_cast<std::uint64_t>(FrameBytes(p.currentFrameId));
    p.currentFrame = anim && place < static_cast<std::uint64_t>(ListBytes(*anim))
                         ? &anim->frames[static_cast<std::size_t>(p.currentFrameId)]
                         : nullptr;
    p.frameChanged = true;
  }

  // Delivers the current frame's events to the event component, or raises OnAnimationEvent.
  static void SendFrameChangedEventNow(Player& p) {
    if (p.currentFrame && !p.currentFrame->events.empty()) SendFrameEvents(p);
  }
  static void UpdateAnimationVelocity(SpriteAnimationMovement& movement);
  // What an applied request does last: the start root motion and the move event, for a player
  // with a movement and a direction sibling.
  static void MoveOnPlay(Player& p);

 private:
  static void SendFrameEvents(Player& p);
  // Frame places and the list's length in bytes: compared without dividing by a frame's size.
  static std::int64_t FrameBytes(int id) {
    return static_cast<std::int64_t>(id) * static_cast<std::int64_t>(sizeof(SpriteAnimationFrame));
  }
  static std::int64_t ListBytes(const SpriteAnimation& anim) {
    return reinterpret_cast<const char*>(anim.frames.data() + anim.frames.size()) -
           reinterpret_cast<const char*>(anim.frames.data());
  }
};

}  // namespace kestrune

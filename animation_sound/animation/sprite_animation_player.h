#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "animation_sound/animation/indexed_handle.h"
#include "animation_sound/animation/player_event.h"
#include "animation_sound/animation/sprite_animation.h"
#include "animation_sound/animation/sprite_animation_sibling_releases.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "engine/core/files/resources.h"
#include "engine/platform/enum_names.h"
#include "framework/instantiation/sprite_animation_player_state.h"
#include "framework/system/all_instances.h"

namespace kestrune {

class SpriteAnimationRendering;
class SpriteAnimationMovement;
class SpriteAnimationAudio;
class SpriteAnimationDirection;
class SpriteAnimationPlayerEvents;

using SpriteAnimationRef = engine::AssetRef<SpriteAnimation>;
using AnimationCallback = std::function<void()>;

// The value is added to the frame id at each step.
enum class AnimationPlayDirection { Forward = 1, Backward = -1 };

// The tick length the animation system sees, s; copied from the frame-tick manager every frame.
struct SpriteAnimationTickTime {
  static constexpr float kStartDeltaTime = 1.0f / 30.0f;  // until a manager has ticked
  static inline float deltaTime = kStartDeltaTime;
};

// The flip-book player of an animated object: the animation shown, its frame, a queue of what
// comes next, the end modes, one pending play request and a finish callback. Other code drives
// it through SpriteAnimationPlayerUtils. A play request made while the player's own tick is
// active (from its step to the tick's play system) waits for that play system; any other
// request is applied inside the call.
class SpriteAnimationPlayer : public AutoSystemData<SpriteAnimationPlayer>,
                              public ISpriteAnimationPlayerState {
  KESTRUNE_COMPONENT(SpriteAnimationPlayer, AutoSystemData<SpriteAnimationPlayer>)

 public:
  enum class EndMode { Loop = 0, Clear = 1 };
  enum class QueueEndMode { Loop = 0, Clear = 1, Wait = 2 };

  struct QueueItem {
    AnimationCallback onFinished;
    SpriteAnimationRef animation;
    int startFrame = 0;  // -1: the first frame in the play direction
    AnimationPlayDirection playDirection = AnimationPlayDirection::Forward;
    // "name (startFrame) !" with the mark when there is a finish callback.
    std::string ToString() const;
  };

  static void DescribeFields(engine::FieldSet<SpriteAnimationPlayer>& f);

  // What the walks of every frame read comes first, so that a walk over many players touches
  // few cache lines of each: the flags, the frame and the audio handle share the line after the
  // component header; the step's counters, the sibling handles and the targets the sprite
  // refresh follows fill the next; the animation references the one after.
  bool initialized = false;  // siblings looked up (first enable)
  bool isPlaying = true;     // false: the player does not step
  bool isTickActive = false;
  bool frameChanged = false;             // the shown frame was set since the last step
  bool animationToPlayIsQueued = false;  // a play request is pending
  bool debug = false;
  const SpriteAnimationFrame* currentFrame = nullptr;  // frame currentFrameId of currentAnim, or none
  engine::Handle<SpriteAnimationAudio> audioComponent;
  AnimationPlayDirection playDirection = AnimationPlayDirection::Forward;
  int currentFrameId = 0;  // runs one past the end (or to -1 backward) when finished
  int skipFramesLeft = 0;  // ticks to wait before the next step
  int currentQueueItemId = 0;  // -1 after the queue was cleared

 private:
  // The siblings' targets, kept beside their handles (sprite_animation_player_siblings.h): each
  // is right while the siblings' release count stays siblingsReleases_.
  mutable std::uint64_t siblingsReleases_ = 0;

 public:
  engine::Handle<SpriteAnimationRendering> renderingComponent;

 private:
  mutable SpriteAnimationRendering* renderingTarget_ = nullptr;

 public:
  engine::Handle<SpriteAnimationDirection> directionComponent;

 private:
  mutable SpriteAnimationDirection* directionTarget_ = nullptr;

 public:
  engine::Handle<SpriteAnimationMovement> movementComponent;
  SpriteAnimationRef currentAnim;
  SpriteAnimationRef finishedAnimation;  // set from a finishing step to the tick's play system
  EndMode endMode = EndMode::Loop;
  QueueEndMode queueEndMode = QueueEndMode::Loop;
  engine::Handle<SpriteAnimationPlayerEvents> eventComponent;

 private:
  mutable SpriteAnimationMovement* movementTarget_ = nullptr;
  mutable SpriteAnimationAudio* audioTarget_ = nullptr;
  mutable SpriteAnimationPlayerEvents* eventsTarget_ = nullptr;
  void SyncSiblings() const;
  void ForgetSiblings() const;

 public:

  std::vector<QueueItem> animQueue;
  AnimationCallback onFinishCurrentAnim;
  PlayerEvent<int> OnAnimationEvent;  // global event ids, when there is no event component
  PlayerEvent<> AfterObjectMove;

  // The pending request.
  SpriteAnimationRef animationToPlay;  // none: show nothing
  AnimationPlayDirection animationToPlayDirection = AnimationPlayDirection::Forward;
  int animationToPlayStartFrame = 0;  // resolved: never -1 for an animation with frames
  AnimationCallback animationToPlayOnFinish;

  void SendAnimationEvent(int id) {
    if (!OnAnimationEvent.empty()) OnAnimationEvent.Raise(id);
  }
  void SendAfterObjectMoveEvent() {
    if (!AfterObjectMove.empty()) AfterObjectMove.Raise();
  }

  bool IsFinishedOrNotPlaying() const override;

  // The handles above followed without a look in the object table or an index
  // (sprite_animation_player_siblings.h).
  SpriteAnimationRendering* rendering() const;
  SpriteAnimationMovement* movement() const;
  SpriteAnimationAudio* audio() const;
  SpriteAnimationDirection* direction() const;
  SpriteAnimationPlayerEvents* events() const;
  // rendering() and direction() with one look at the release count.
  void FollowRenderingAndDirection(SpriteAnimationRendering*& rendering,
                                   const SpriteAnimationDirection*& direction) const;
};

// A name for logs: the asset path, else the base name, else "none".
std::string AnimationName(const SpriteAnimationRef& animation);

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::AnimationPlayDirection> {
  static constexpr std::array<std::pair<std::string_view, kestrune::AnimationPlayDirection>, 2> values{
      {{"Forward", kestrune::AnimationPlayDirection::Forward},
       {"Backward", kestrune::AnimationPlayDirection::Backward}}};
};
template <>
struct kestrune::engine::EnumNames<kestrune::SpriteAnimationPlayer::EndMode> {
  static constexpr std::array<std::pair<std::string_view, kestrune::SpriteAnimationPlayer::EndMode>, 2>
      values{{{"Loop", kestrune::SpriteAnimationPlayer::EndMode::Loop},
              {"Clear", kestrune::SpriteAnimationPlayer::EndMode::Clear}}};
};
template <>
struct kestrune::engine::EnumNames<kestrune::SpriteAnimationPlayer::QueueEndMode> {
  static constexpr std::array<std::pair<std::string_view, kestrune::SpriteAnimationPlayer::QueueEndMode>, 3>
      values{{{"Loop", kestrune::SpriteAnimationPlayer::QueueEndMode::Loop},
              {"Clear", kestrune::SpriteAnimationPlayer::QueueEndMode::Clear},
              {"Wait", kestrune::SpriteAnimationPlayer::QueueEndMode::Wait}}};
};

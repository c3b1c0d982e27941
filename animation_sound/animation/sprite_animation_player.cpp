/*
 * Holds the player's out-of-line parts: its field list, the reset of its kept sibling pointers and
 * its text forms for logs. Playback itself is left to SpriteAnimationPlayerUtils, to which the
 * finished check forwards.
 */
#include "animation_sound/animation/sprite_animation_player.h"

#include <fmt/format.h>

#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void SpriteAnimationPlayer::DescribeFields(engine::FieldSet<SpriteAnimationPlayer>& f) {
  f.Add("isPlaying", &SpriteAnimationPlayer::isPlaying)
      .Add("endMode", &SpriteAnimationPlayer::endMode)
      .Add("debug", &SpriteAnimationPlayer::debug)
      .Add("currentAnim", &SpriteAnimationPlayer::currentAnim)
      .Add("playDirection", &SpriteAnimationPlayer::playDirection)
      .Add("currentFrameId", &SpriteAnimationPlayer::currentFrameId, {0, SpriteAnimation::kMaxFrames})
      .Add("queueEndMode", &SpriteAnimationPlayer::queueEndMode);
}

bool SpriteAnimationPlayer::IsFinishedOrNotPlaying() const {
  return SpriteAnimationPlayerUtils::IsFinishedOrNotPlaying(*this);
}

// The count can't tell which sibling went, so all five raw pointers are dropped. If it rises from
// 7 to 8, the next accessor call clears them and stores 8, and later calls skip this until another
// release.
void SpriteAnimationPlayer::ForgetSiblings() const {
  siblingsReleases_ = SpriteAnimationSiblingReleases::count;
  renderingTarget_ = nullptr;
  directionTarget_ = nullptr;
  movementTarget_ = nullptr;
  audioTarget_ = nullptr;
  eventsTarget_ = nullptr;
}

std::string SpriteAnimationPlayer::QueueItem::ToString() const {
  return fmt::format("{0} ({1}) {2}", AnimationName(animation), startFrame, onFinished ? " !" : " ");
}

// The null test must come first, since baseName() is reached through the reference.
std::string AnimationName(const SpriteAnimationRef& animation) {
  if (!animation) return "none";
  if (!animation.path().empty()) return animation.path();
  return animation->baseName();
}

template void engine::ComponentRegistry::Register<SpriteAnimationPlayer>();

}  // namespace kestrune

#pragma once

#include "animation_sound/animation/sprite_animation.h"
#include "animation_sound/animation/sprite_animation_sibling_releases.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"

namespace kestrune {

// Frame sounds of a player: played once each time a different frame is shown.
class SpriteAnimationAudio : public engine::Component {
  KESTRUNE_COMPONENT(SpriteAnimationAudio, engine::Component)

 public:
  ~SpriteAnimationAudio() override { ++SpriteAnimationSiblingReleases::count; }
  static void DescribeFields(engine::FieldSet<SpriteAnimationAudio>& f);

  float volume = 1;  // normalized volume of the frame sounds
  const SpriteAnimationFrame* lastFrameAudio = nullptr;
  engine::AssetRef<SpriteAnimation> lastAnimationAudio;  // keeps lastFrameAudio's animation alive
};

class SpriteAnimationPlayer;

struct SpriteAnimationPlayerAudioUtils {
  // Plays the current frame's sounds unless they were the last ones played.
  static void DoFrameChangedAudio(SpriteAnimationPlayer& p);
};

}  // namespace kestrune

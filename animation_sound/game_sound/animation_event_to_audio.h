#pragma once

#include <string>

#include "animation_sound/animation/sprite_animation_player_events.h"
#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Plays a sound for every occurrence of one named animation event among the events a sibling
// SpriteAnimationPlayerEvents holds this frame.
class AnimationEventToAudio : public AutoSystemData<AnimationEventToAudio> {
  KESTRUNE_COMPONENT(AnimationEventToAudio, AutoSystemData<AnimationEventToAudio>)

 public:
  static void DescribeFields(engine::FieldSet<AnimationEventToAudio>& f);

  std::string animationEventName;
  int animationEventId = -1;  // the name's global event id, resolved on first use
  engine::AssetRef<SoundDefinition> soundDefinition;

  // Frame order 375, before the events are cleared at 379.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

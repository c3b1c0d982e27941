#pragma once

#include <vector>

#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"

namespace kestrune {

// The shared animations and punch sounds of characters. Each list holds variants of one
// animation (one base name); a random member is played.
struct CharacterResources {
  static void DescribeFields(engine::FieldSet<CharacterResources>& f);

  engine::AssetRef<SoundDefinition> punchHitSound;
  engine::AssetRef<SoundDefinition> punchMissSound;
  std::vector<SpriteAnimationRef> bowAnims, standToBowAnims, standKnockoverLie, standPushedStand, standAnims,
      standBoilAnims, fallingPushedAnims, fallingJumpActiveAnims, fallingFallPassiveAnims,
      fallingFromRunRightstepAnims, fallingFromRunLeftstepAnims, standSitdownSitAnims, sitAnims,
      sitStandupStandAnims, sitLiedownLieAnims, lieAnims, lieSitupSitAnims, standToHitAnims, hitToStandAnims,
      standToPushAnim, pushAnim, pushToStandAnim;
};

}  // namespace kestrune

/*
 * Ties the shared character sounds and animation lists to the keys under which they are authored.
 * Each key equals its member's name, and the text is what authored data has to match, so renaming
 * a member need not change its key, while changing a key cuts off data written under the old one.
 */
#include "characters/entity/character_resources.h"

#include "engine/core/files/fields.h"

namespace kestrune {

void CharacterResources::DescribeFields(engine::FieldSet<CharacterResources>& f) {
  using R = CharacterResources;
  // Keys with a singular ending, such as pushAnim, and those without one, such as
  // standKnockoverLie, also stand for lists; only the two sounds are single references.
  f.Add("punchHitSound", &R::punchHitSound)
      .Add("punchMissSound", &R::punchMissSound)
      .Add("bowAnims", &R::bowAnims)
      .Add("standToBowAnims", &R::standToBowAnims)
      .Add("standKnockoverLie", &R::standKnockoverLie)
      .Add("standPushedStand", &R::standPushedStand)
      .Add("standAnims", &R::standAnims)
      .Add("standBoilAnims", &R::standBoilAnims)
      .Add("fallingPushedAnims", &R::fallingPushedAnims)
      .Add("fallingJumpActiveAnims", &R::fallingJumpActiveAnims)
      .Add("fallingFallPassiveAnims", &R::fallingFallPassiveAnims)
      .Add("fallingFromRunRightstepAnims", &R::fallingFromRunRightstepAnims)
      .Add("fallingFromRunLeftstepAnims", &R::fallingFromRunLeftstepAnims)
      .Add("standSitdownSitAnims", &R::standSitdownSitAnims)
      .Add("sitAnims", &R::sitAnims)
      .Add("sitStandupStandAnims", &R::sitStandupStandAnims)
      .Add("sitLiedownLieAnims", &R::sitLiedownLieAnims)
      .Add("lieAnims", &R::lieAnims)
      .Add("lieSitupSitAnims", &R::lieSitupSitAnims)
      .Add("standToHitAnims", &R::standToHitAnims)
      .Add("hitToStandAnims", &R::hitToStandAnims)
      .Add("standToPushAnim", &R::standToPushAnim)
      .Add("pushAnim", &R::pushAnim)
      .Add("pushToStandAnim", &R::pushToStandAnim);
}

}  // namespace kestrune

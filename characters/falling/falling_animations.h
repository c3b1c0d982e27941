#pragma once

#include <vector>

#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// The variants of a fall from the sky, one per viewing angle: every list is indexed by the
// same variant index. A file is refused when a list has another length than `angles`, when
// `angles` is empty, or when an entry names no animation.
class FallingAnimations : public AutoSystemData<FallingAnimations> {
  KESTRUNE_COMPONENT(FallingAnimations, AutoSystemData<FallingAnimations>)

 public:
  static void DescribeFields(engine::FieldSet<FallingAnimations>& f);

  std::vector<SpriteAnimationRef> fallToDropKey;     // the falling character, on the falling body's object
  std::vector<SpriteAnimationRef> fallToDropShadow;  // the shadow at the landing point
  std::vector<SpriteAnimationRef> drop, dropToBounce, bounce, bounceToLie;  // the landing chain
  std::vector<float> angles;  // degrees: the look angle of each variant

  // Whether every list has an animation at variant id.
  bool IsUsable(int id) const;
  // The first list that has no animation at id ("angles" for an id outside it), or null.
  const char* FirstUnusableList(int id) const;
};

}  // namespace kestrune

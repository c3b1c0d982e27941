#pragma once

#include <vector>

#include "animation_sound/sprite_animation.h"
#include "engine/core/field_set.h"
#include "engine/core/resources.h"
#include "engine/loop/behaviour.h"

namespace kestrune {

// Shows animations on the sprite renderer of its object, one after another in a loop, at the
// frame-tick rate: a preview for demo scenes of the art, not the game's animation player (no
// queue, events, sounds or root motion). The sprite set nearest `lookDirectionAngle` is shown.
class FlipBookPreview : public engine::Behaviour {
  KESTRUNE_COMPONENT(FlipBookPreview, engine::Behaviour)

 public:
  static void DescribeFields(engine::FieldSet<FlipBookPreview>& f);

  std::vector<engine::AssetRef<SpriteAnimation>> animations;
  float lookDirectionAngle = 0;  // degrees
  float ticksPerSecond = 24;

  void Update() override;
  // The set of a frame whose angle is nearest, around the circle; null when it has none.
  static const SpriteData* Nearest(const SpriteAnimationFrame& frame, float angle);

 private:
  double time_ = 0;
};

}  // namespace kestrune

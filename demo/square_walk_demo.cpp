/*
 * Keeps a walk going as a chain: each finished play of the animation calls back, updates the leg
 * and step counters, turns if the leg is over, and starts the next play. Start checks the siblings
 * and begins the chain.
 */
#include "demo/square_walk_demo.h"

#include <fmt/format.h>
#include <stdexcept>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"

namespace kestrune {

void SquareWalkDemo::DescribeFields(engine::FieldSet<SquareWalkDemo>& f) {
  f.Add("walk", &SquareWalkDemo::walk).Add("stepsPerSide", &SquareWalkDemo::stepsPerSide, {1, 1000});
}

void SquareWalkDemo::Start() {
  if (!GetComponent<SpriteAnimationPlayer>() || !GetComponent<SpriteAnimationDirection>())
    throw std::runtime_error(fmt::format(
        "SquareWalkDemo on '{}': the object needs a SpriteAnimationPlayer and a SpriteAnimationDirection",
        name()));
  PlayNextStep();
}

void SquareWalkDemo::PlayNextStep() {
  SpriteAnimationPlayer* player = GetComponent<SpriteAnimationPlayer>();
  SpriteAnimationDirection* direction = GetComponent<SpriteAnimationDirection>();
  if (!player || !direction) return;
  // The callback holds a handle instead of this, so the chain simply ends if the component is gone
  // when a play finishes.
  const engine::Handle<SquareWalkDemo> self(this);
  SpriteAnimationPlayerUtils::ClearAndPlay(*player, walk, [self] {
    SquareWalkDemo* demo = self.get();
    if (!demo) return;
    // With 6 steps per side, a full round takes 4 * (6 + 1) = 28 plays.
    const int steps = demo->leg_ % 2 == 0 ? demo->stepsPerSide : 1;
    if (++demo->step_ >= steps) {
      demo->step_ = 0;
      // Eight legs of 45 degrees close the circle: leg 3 looks at 135, and leg 7 is followed by
      // leg 0 at 0.
      demo->leg_ = (demo->leg_ + 1) % 8;
      if (auto* d = demo->GetComponent<SpriteAnimationDirection>())
        d->lookDirectionAngle = 45.0f * static_cast<float>(demo->leg_);
    }
    demo->PlayNextStep();
  });
}

template void engine::ComponentRegistry::Register<SquareWalkDemo>();

}  // namespace kestrune

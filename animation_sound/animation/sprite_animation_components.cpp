/*
 * Gives the sprite animation components their named fields and puts four component types in the
 * component registry. Each DescribeFields pairs names with member pointers, some with a pair of
 * bounds. The one piece of run-time behaviour is a start-up step that writes a random angle into a
 * sibling direction.
 */
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/random.h"

namespace kestrune {

void SpriteAnimationMovement::DescribeFields(engine::FieldSet<SpriteAnimationMovement>& f) {
  using M = SpriteAnimationMovement;
  // prevPos, velocity and prevTime are left out because they are measured while running. The names
  // are separate strings, so renaming a member leaves its field name unchanged.
  f.Add("objectToMove", &M::objectToMove)
      .Add("target", &M::target)
      .Add("movementMode", &M::movementMode)
      .Add("maxSlideDeltaAngle", &M::maxSlideDeltaAngle, {0, 180})
      .Add("alwaysDirectlyReachTargetDist", &M::alwaysDirectlyReachTargetDist, {0, 1e4})
      .Add("additionalExtrapolation", &M::additionalExtrapolation, {0, 60})
      .Add("offsetMultiplier", &M::offsetMultiplier, {-100, 100})
      .Add("maxDistanceToTarget", &M::maxDistanceToTarget, {0, 1e6})
      .Add("maxCorrection", &M::maxCorrection, {0, 1e6})
      .Add("targetLerp", &M::targetLerp, {0, 1000})
      .Add("debugDuration", &M::debugDuration, {0, 3600});
}

void SpriteAnimationDirection::DescribeFields(engine::FieldSet<SpriteAnimationDirection>& f) {
  f.Add("lookDirectionAngle", &SpriteAnimationDirection::lookDirectionAngle, {-3600, 3600});
}

// Overwrites whatever look angle the sibling held before, and does nothing on an object without a
// direction component.
void RandomizeAnimationDirection::Start() {
  if (auto* direction = GetComponent<SpriteAnimationDirection>())
    direction->lookDirectionAngle = engine::Random::Range(0.0f, 360.0f);
}

void SpriteAnimationRendering::DescribeFields(engine::FieldSet<SpriteAnimationRendering>& f) {
  f.Add("renderers", &SpriteAnimationRendering::renderers)
      .Add("cameraRoot", &SpriteAnimationRendering::cameraRoot)
      .Add("isRenderingEnabled", &SpriteAnimationRendering::isRenderingEnabled);
}

// Explicit instantiations: each emits Register for its type here, so a new component of this group
// needs its own line.
template void engine::ComponentRegistry::Register<SpriteAnimationMovement>();
template void engine::ComponentRegistry::Register<SpriteAnimationDirection>();
template void engine::ComponentRegistry::Register<RandomizeAnimationDirection>();
template void engine::ComponentRegistry::Register<SpriteAnimationRendering>();

}  // namespace kestrune

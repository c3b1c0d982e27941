#pragma once

#include <array>
#include <string_view>

#include <glm/vec2.hpp>

#include "animation_sound/animation/sprite_animation_sibling_releases.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/enum_names.h"

namespace kestrune {

enum class SpriteAnimationMovementMode {
  JumpToTargetOnMove = 0,
  SlideToTarget = 1,
  MoveByOffsets = 2,
  Disabled = 3,
  JumpToTargetOnUpdate = 4,
  MoveByOffsetsWithFreeRotation = 5,
};

// How a player moves its object: by the animation's root motion, or toward a target body.
class SpriteAnimationMovement : public engine::Component {
  KESTRUNE_COMPONENT(SpriteAnimationMovement, engine::Component)

 public:
  ~SpriteAnimationMovement() override { ++SpriteAnimationSiblingReleases::count; }
  static void DescribeFields(engine::FieldSet<SpriteAnimationMovement>& f);

  engine::Handle<engine::GameObject> objectToMove;  // default: the root of the player's object
  engine::Handle<engine::Rigidbody2D> target;       // followed in the target modes
  SpriteAnimationMovementMode movementMode = SpriteAnimationMovementMode::Disabled;
  float maxSlideDeltaAngle = 22.5f;            // degrees, largest turn of a slide step
  float alwaysDirectlyReachTargetDist = 0.3f;  // world units
  float additionalExtrapolation = 0.3f;        // s, extra look-ahead for the target
  float offsetMultiplier = 1;
  float maxDistanceToTarget = 6;  // world units; farther slides are pulled back
  float maxCorrection = 10;       // world units, largest pull-back of one step
  float targetLerp = 0;           // extra step toward the target (0 = off)
  float debugDuration = 2;        // s
  glm::vec2 prevPos{0.0f};
  glm::vec2 velocity{0.0f};  // measured, world units per s
  float prevTime = 0;        // s, game time of the last measurement

  float alwaysDirectlyReachTargetDistSqr() const {
    return alwaysDirectlyReachTargetDist * alwaysDirectlyReachTargetDist;
  }
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::SpriteAnimationMovementMode> {
  using M = kestrune::SpriteAnimationMovementMode;
  static constexpr std::array<std::pair<std::string_view, M>, 6> values{
      {{"JumpToTargetOnMove", M::JumpToTargetOnMove},
       {"SlideToTarget", M::SlideToTarget},
       {"MoveByOffsets", M::MoveByOffsets},
       {"Disabled", M::Disabled},
       {"JumpToTargetOnUpdate", M::JumpToTargetOnUpdate},
       {"MoveByOffsetsWithFreeRotation", M::MoveByOffsetsWithFreeRotation}}};
};

#pragma once

#include <cmath>
#include <numbers>

#include <glm/vec2.hpp>

#include "animation_sound/animation/sprite_animation_sibling_releases.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"

namespace kestrune {

// The direction an animated object looks, on the game plane.
class SpriteAnimationDirection : public engine::Component {
  KESTRUNE_COMPONENT(SpriteAnimationDirection, engine::Component)

 public:
  ~SpriteAnimationDirection() override { ++SpriteAnimationSiblingReleases::count; }
  static void DescribeFields(engine::FieldSet<SpriteAnimationDirection>& f);

  float lookDirectionAngle = 0;  // degrees, 0 along +x, counter-clockwise

  glm::vec2 lookDirVector() const {
    const float a = lookDirectionAngle * (std::numbers::pi_v<float> / 180.0f);
    return {std::cos(a), std::sin(a)};
  }
  void SetLookDirVector(glm::vec2 v) {
    lookDirectionAngle = std::atan2(v.y, v.x) * (180.0f / std::numbers::pi_v<float>);
  }
};

// Gives the sibling direction a random look angle in [0, 360] when it starts.
class RandomizeAnimationDirection : public engine::Component {
  KESTRUNE_COMPONENT(RandomizeAnimationDirection, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<RandomizeAnimationDirection>&) {}
  void Start() override;
};

}  // namespace kestrune

/*
 * Builds real step pairs with a known length and duration, so that gait tests can work out the
 * expected speeds by hand: 1 unit in 20 ticks of kTick is 1 / 20 × 24 = 1.2 units per second.
 */
#pragma once

#include <memory>
#include <vector>

#include "animation_sound/animation/sprite_animation.h"
#include "characters/movement/step_sequence.h"
#include "engine/core/files/resources.h"

namespace kestrune::testing {

// A step pair whose left animation travels `distance` world units in `ticks` ticks.
inline std::shared_ptr<StepPair> MakePair(float distance, int ticks) {
  auto texture = engine::Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 255));
  SpriteAnimationFrame frame;
  auto set = std::make_shared<SpriteData>();
  set->sprites.push_back({engine::Sprite::Create(texture, {0, 0, 0, 0}, {0.5f, 0.5f}, 100), ""});
  frame.spriteData.push_back(set);
  frame.pixelOffset = {distance * 100, 0};
  auto animation = std::make_shared<SpriteAnimation>();
  animation->frames.push_back(frame);
  // The single frame lasts its own tick plus the skipped ones, so 20 ticks need skipFrames 19.
  animation->skipFrames = ticks - 1;
  animation->Load("step");
  auto pair = std::make_shared<StepPair>();
  pair->leftStepAnimations = SpriteAnimationRef(animation, "");
  return pair;
}

constexpr float kTick = 1.0f / 24;

}  // namespace kestrune::testing

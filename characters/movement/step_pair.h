#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/files/field_set.h"
#include "engine/platform/enum_names.h"

namespace kestrune {

// The foot of the current step.
enum class StepSide { None = 0, Left = 1, Right = 2 };
// Which foot the next step uses.
enum class StepSwitchMode { Flip = 0, Keep = 1, Randomize = 2 };
// How the first step of a walk picks its foot.
enum class FirstStepSideMode { Random = 0, TinyStep = 1 };

// One kind of step: a left-foot and a right-foot animation whose root motion carries the
// sprite. The gait's distances and speeds come from the left animation alone.
//
// An asset: a pair file under gaits/ (format in assets/README.md), or written inline where a gait
// names it. Both animations must be set and have frames with a sprite in frame 0.
struct StepPair {
  StepSwitchMode switchSideModeAfterStep = StepSwitchMode::Flip;
  SpriteAnimationRef leftStepAnimations;
  SpriteAnimationRef rightStepAnimations;

  // World units of the left animation's whole root motion; 0 without a left animation.
  float FullOffsetDistance() const { return leftStepAnimations ? leftStepAnimations->fullOffsetDistance() : 0.0f; }
  // World units per tick of the left animation; 0 without a left animation.
  float MovementPerTick() const { return leftStepAnimations ? leftStepAnimations->movementPerTick() : 0.0f; }

  static void DescribeFields(engine::FieldSet<StepPair>& f);
  // Loaded once per path and shared; throws AssetFileError naming the file and the field.
  static std::shared_ptr<StepPair> LoadAsset(const std::string& path);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::StepSide> {
  static constexpr std::array<std::pair<std::string_view, kestrune::StepSide>, 3> values{
      {{"None", kestrune::StepSide::None}, {"Left", kestrune::StepSide::Left}, {"Right", kestrune::StepSide::Right}}};
};
template <>
struct kestrune::engine::EnumNames<kestrune::StepSwitchMode> {
  static constexpr std::array<std::pair<std::string_view, kestrune::StepSwitchMode>, 3> values{
      {{"Flip", kestrune::StepSwitchMode::Flip},
       {"Keep", kestrune::StepSwitchMode::Keep},
       {"Randomize", kestrune::StepSwitchMode::Randomize}}};
};
template <>
struct kestrune::engine::EnumNames<kestrune::FirstStepSideMode> {
  static constexpr std::array<std::pair<std::string_view, kestrune::FirstStepSideMode>, 2> values{
      {{"Random", kestrune::FirstStepSideMode::Random}, {"TinyStep", kestrune::FirstStepSideMode::TinyStep}}};
};

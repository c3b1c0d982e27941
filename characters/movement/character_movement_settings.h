#pragma once

#include <array>
#include <limits>
#include <memory>
#include <string_view>

#include "characters/movement/step_sequence_collection.h"
#include "engine/core/files/field_set.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// How the visible sprite follows the body.
enum class CharacterFollowMode {
  None = 0,
  SlideOffsets = 1,     // moves by the root motion of step animations, sliding toward the body
  SyncWithPhysics = 2,  // jumps to the body position
};

// How characters move; shared by every character that points to it. Override components on
// the same object replace single fields every frame.
class CharacterMovementSettings : public AutoSystemData<CharacterMovementSettings> {
  KESTRUNE_COMPONENT(CharacterMovementSettings, AutoSystemData<CharacterMovementSettings>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterMovementSettings>& f);

  bool useTargetPosition = true;        // stops are planned by the distance to the target
  bool flipStepSide = false;            // inverts the random side of the first step
  bool useTargetSpeed = true;           // without a target position, follow the target speed
  float lookDirExtrapolationTime = 0.2f;  // s
  float targetLerp = 0;                 // extra pull of the sprite toward the body
  float extrapolationTime = 0.2f;       // s, body velocity lead for the visual target
  int maxSpeedStateOffset = 1;          // step states added when the speed limit is taken
  CharacterFollowMode followMode = CharacterFollowMode::SlideOffsets;
  bool useFriction = true;
  // Shared, never copied: clones of a template hold the collection of their original.
  std::shared_ptr<StepSequenceCollection> steps = std::make_shared<StepSequenceCollection>();
  float maxSpeedMultiplier = 1;
  float maxTargetDistance = std::numeric_limits<float>::infinity();
  bool allowSlide = true;

  // Applies the overrides every frame (frame order 66, before the character states).
  struct Sys : SimpleSystem<CharacterMovementSettings> {
    void OnUpdateInstance(CharacterMovementSettings& settings) override;
  };
  // On enable: settings without gaits share the scene's default ones, then the overrides apply.
  struct ReactiveSys : ReactiveEnableSystem<CharacterMovementSettings> {
    void OnEnable(CharacterMovementSettings& settings) override;
  };
};

namespace CharacterMovementSettingsUtils {
// Copies the field of every override kind present on the settings' object, enabled or not,
// in a fixed order. Absent kinds leave their field as it is.
void UpdateSettings(CharacterMovementSettings& settings);
}  // namespace CharacterMovementSettingsUtils

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::CharacterFollowMode> {
  static constexpr std::array<std::pair<std::string_view, kestrune::CharacterFollowMode>, 3> values{
      {{"None", kestrune::CharacterFollowMode::None},
       {"SlideOffsets", kestrune::CharacterFollowMode::SlideOffsets},
       {"SyncWithPhysics", kestrune::CharacterFollowMode::SyncWithPhysics}}};
};

#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <string_view>

#include "characters/movement/move_actions.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/platform/enum_names.h"

namespace kestrune {

class IntentReceiver;

enum class CharacterMovementTargetMode { None = 0, Position = 1, Velocity = 2 };
enum class TargetReachState { TryingToReach = 0, Reached = 1, NoTarget = 2 };

// Where a character's body steers: from the current move intent, or from manualSettings (what a
// controller asks for) when none is active.
class CharacterTargetSettings : public engine::Component {
  KESTRUNE_COMPONENT(CharacterTargetSettings, engine::Component)

 public:
  struct TargetSettings {
    engine::Handle<engine::GameObject> targetObject;
    glm::vec2 targetPosition{0.0f};
    ReachSettings reachSettings;
    CharacterMovementTargetMode targetMode = CharacterMovementTargetMode::None;
    glm::vec2 targetVelocity{0.0f};
  };

  static void DescribeFields(engine::FieldSet<CharacterTargetSettings>&) {}

  TargetSettings currentSettings;
  TargetSettings manualSettings;

  void ResetToDefaults() { currentSettings = manualSettings = {}; }
};

struct CharacterTargetSettingsUtils {
  // currentSettings from the receiver's current intent: a move target, a move direction, or
  // (any other intent or none) a copy of manualSettings.
  static void UpdateTargetSettingsFromIntent(const IntentReceiver& intentReceiver,
                                             CharacterTargetSettings& targetSettings);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::CharacterMovementTargetMode> {
  using E = kestrune::CharacterMovementTargetMode;
  static constexpr std::array<std::pair<std::string_view, E>, 3> values{
      {{"None", E::None}, {"Position", E::Position}, {"Velocity", E::Velocity}}};
};
template <>
struct kestrune::engine::EnumNames<kestrune::TargetReachState> {
  using E = kestrune::TargetReachState;
  static constexpr std::array<std::pair<std::string_view, E>, 3> values{
      {{"TryingToReach", E::TryingToReach}, {"Reached", E::Reached}, {"NoTarget", E::NoTarget}}};
};

#pragma once

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "input/intents/character_intent_utils.h"

namespace kestrune {

// Travels with the move actions and shows in their text; nothing acts on it.
struct ObstacleCheckSettings {
  float maxCheckDistance = 0;
  float normalizedCheckDistance = 0;
  float obstacleCheckRadiusNormalized = 0;
};

// How near a move target counts as reached.
struct ReachSettings {
  float reachDistance = 0;      // added to the reach distance
  float reachRadiusOffset = 0;  // added to the sum of both radii (which stays at least 0)
  TargetReachDirection reachDirection = TargetReachDirection::Towards;
};

// Walk to an object or a point (targetOffset is relative to targetObject, else a world point).
struct MoveTargetAction {
  static constexpr const char* kTypeName = "MoveTargetAction";
  ObstacleCheckSettings obstacleCheckSettings;
  glm::vec2 targetOffset{0.0f};
  engine::Handle<engine::GameObject> targetObject;
  bool keepFollowing = false;  // the intent stays after the target is reached
  ReachSettings reachSettings;
};

// Walk with a velocity (world units per second).
struct MoveDirectionAction {
  static constexpr const char* kTypeName = "MoveDirectionAction";
  glm::vec2 targetVelocity{0.0f};
  ObstacleCheckSettings obstacleCheckSettings;
};

std::string ToString(const ObstacleCheckSettings& s);
std::string ToString(const MoveTargetAction& a);
std::string ToString(const MoveDirectionAction& a);

}  // namespace kestrune

template <>
struct fmt::formatter<kestrune::MoveTargetAction> : fmt::formatter<std::string> {
  auto format(const kestrune::MoveTargetAction& a, format_context& ctx) const {
    return fmt::formatter<std::string>::format(kestrune::ToString(a), ctx);
  }
};
template <>
struct fmt::formatter<kestrune::MoveDirectionAction> : fmt::formatter<std::string> {
  auto format(const kestrune::MoveDirectionAction& a, format_context& ctx) const {
    return fmt::formatter<std::string>::format(kestrune::ToString(a), ctx);
  }
};

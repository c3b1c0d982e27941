#pragma once

#include <functional>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"

namespace kestrune {

class Character;

// Payloads of the character intents that are not moves (those are in move_actions.h).
struct IdleAction {
  static constexpr const char* kTypeName = "IdleAction";
};
struct LieAction {
  static constexpr const char* kTypeName = "LieAction";
};
struct SitAction {
  static constexpr const char* kTypeName = "SitAction";
};
// Punch an object; onPunch is called at the punch's impact.
struct PunchAction {
  static constexpr const char* kTypeName = "PunchAction";
  engine::Handle<engine::GameObject> punchTargetObject;
  std::function<void(Character&, const PunchAction&)> onPunch;
};

}  // namespace kestrune

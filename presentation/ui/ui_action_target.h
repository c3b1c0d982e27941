#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace kestrune {

namespace UIActionTarget {
// The object an action's field names; throws engine::MissingReferenceError naming the action,
// its object and the field when it is none (the running group logs it).
engine::GameObject& Require(const engine::Component& action, const engine::Handle<engine::GameObject>& target,
                            std::string_view field);
}  // namespace UIActionTarget

}  // namespace kestrune

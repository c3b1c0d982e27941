#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

#include "engine/core/objects/component.h"
#include "engine/core/objects/component_type.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"

namespace kestrune {

namespace UIActionTarget {
// The object an action's field names; throws engine::MissingReferenceError naming the action,
// its object and the field when it is none (the running group logs it).
engine::GameObject& Require(const engine::Component& action, const engine::Handle<engine::GameObject>& target,
                            std::string_view field);

// The T on that object (enabled or not); throws naming the action, its object, the field and
// the object without one.
template <class T>
T& RequireComponent(const engine::Component& action, const engine::Handle<engine::GameObject>& target,
                    std::string_view field) {
  engine::GameObject& object = Require(action, target, field);
  if (T* found = object.GetComponent<T>()) return *found;
  throw std::runtime_error(fmt::format("{} on '{}': '{}' ({}) carries no {}", action.type().name, action.name(),
                                       object.name(), field, T::kTypeName));
}
}  // namespace UIActionTarget

}  // namespace kestrune

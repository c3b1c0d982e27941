#pragma once

#include <fmt/format.h>
#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace kestrune {

// The text form of a value for messages: components and objects by name and type, values that
// fmt can print as fmt prints them.
template <class T>
std::string Describe(const T& value) {
  if constexpr (std::is_pointer_v<T> &&
                std::is_base_of_v<engine::Component, std::remove_cv_t<std::remove_pointer_t<T>>>) {
    if (!value) return "null";
    if (!value->alive()) return "null (destroyed)";
    // Through the base: a component may have a field of its own named `type`.
    return fmt::format("{} ({})", value->name(), static_cast<const engine::Component*>(value)->type().name);
  } else if constexpr (std::is_pointer_v<T> &&
                       std::is_base_of_v<engine::GameObject, std::remove_cv_t<std::remove_pointer_t<T>>>) {
    return value ? value->name() : std::string("null");
  } else if constexpr (fmt::is_formattable<T>::value) {
    return fmt::format("{}", value);
  } else {
    return "value";
  }
}

}  // namespace kestrune

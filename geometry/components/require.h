#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/objects/game_object.h"

namespace kestrune {

// The component T on object, or an error naming what needed it; authored companions that are
// missing end the reading system's run with the group's logged error.
template <class T>
T& RequireComponent(const engine::GameObject& object, const char* neededBy) {
  if (T* found = object.GetComponent<T>()) return *found;
  throw std::runtime_error(std::string(neededBy) + " on " + object.name() + " needs a " + T::kTypeName);
}

// The object a handle names, or an error naming the field.
template <class H>
engine::GameObject& RequireObject(const H& handle, const engine::GameObject& owner, const char* field) {
  if (engine::GameObject* object = handle.get()) return *object;
  throw std::runtime_error(std::string(field) + " of " + owner.name() + " names no object");
}

}  // namespace kestrune

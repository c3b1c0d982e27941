#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/objects/game_object.h"

namespace kestrune {

// The component T on a line object, or an error naming what needed it (a missing companion is
// the scene's fault; the running group logs it and goes on).
template <class T>
T& RequireLineComponent(const engine::GameObject& object, const char* neededBy) {
  if (T* found = object.GetComponent<T>()) return *found;
  throw std::runtime_error(std::string(neededBy) + " on " + object.name() + " needs a " + T::kTypeName);
}

}  // namespace kestrune

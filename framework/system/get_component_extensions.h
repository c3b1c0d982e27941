#pragma once

#include "engine/core/objects/game_object.h"

namespace kestrune {

struct GetComponentExtensions {
  // Sets each out parameter to the first component of its type on the object (disabled ones
  // count; null when there is none), fetching all of them, and tells whether all were found.
  template <class... Ts>
  static bool GetMultiComponents(const engine::GameObject& object, Ts*&... out) {
    static_assert(sizeof...(Ts) >= 2);
    ((out = object.GetComponent<Ts>()), ...);
    return ((out != nullptr) && ...);
  }
};

}  // namespace kestrune

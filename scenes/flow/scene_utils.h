#pragma once

#include <vector>

#include "engine/core/objects/find_components.h"

namespace kestrune {

struct SceneUtils {
  // Clears list and fills it with every T of every loaded engine scene, active or not.
  template <class T>
  static void FindAllObjects(std::vector<T*>& list) {
    engine::FindAllComponents<T>(list);
  }
};

}  // namespace kestrune

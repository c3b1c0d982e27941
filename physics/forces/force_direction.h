#pragma once

#include <glm/vec2.hpp>

#include "engine/core/objects/handle.h"
#include "geometry/components/motion/direction_2d.h"

namespace kestrune {

// The Direction2D direction of a source's direction object, as authored (not normalised), or
// (1, 0) when the object is unset or has no Direction2D. Main thread only.
inline glm::vec2 ForceDirectionOf(const engine::Handle<engine::GameObject>& directionObject) {
  const engine::GameObject* object = directionObject.get();
  const Direction2D* direction = object ? object->GetComponent<Direction2D>() : nullptr;
  return direction ? direction->direction : glm::vec2(1, 0);
}

}  // namespace kestrune

#pragma once

#include <glm/vec3.hpp>

#include "engine/core/objects/game_object.h"

namespace kestrune {

struct LineTangentUtils {
  // The tangent at distance pos along the line on lineObj: its LineLength locates the segment and
  // the LineTangents of the segment's ends are slerped. Throws when either list is missing.
  static glm::vec3 GetTangent(const engine::GameObject& lineObj, float pos);
};

}  // namespace kestrune

#pragma once

#include "engine/core/objects/component.h"
#include "lines/base/line_lists.h"

namespace kestrune {

// The LineStartOffset of the line that carries `modifier`, 0 when it has none.
inline float LineStartPhase(const engine::Component& modifier) {
  const LineStartOffset* start = modifier.GetComponent<LineStartOffset>();
  return start ? start->offset : 0.0f;
}

}  // namespace kestrune

#pragma once

#include <glm/vec3.hpp>

#include "engine/core/objects/game_object.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

class LineNormalPhysics;

// UpdateSystems 160, per FluidLineInput whose Fluid1DGroupTarget names a network: every Pressed
// event on a line of the network that sways pushes the segments under the event's pointer in the
// direction of the pointer's motion across the line. The push lands in currState between ticks,
// so the next swap makes it the input of the step. A swaying line needs an InputEventCollection
// and each pointer an InputHandlePositionState; a pointer already gone is skipped.
struct TestFluidInputNormalPhysicsSys : UpdateSystem {
  void OnUpdate() override;

  // One pointer at `pointer` (z ignored) moving with `velocity` (world units per second) on
  // `line`, which carries LinePositions, LineLength, LineWidth and LineTangents (a missing one
  // throws). The closeness is 1 within half the line's width of it, falling to 0 at widthPadding
  // beyond; the weight of a segment is 1 up to influenceRange.min along the line from the
  // pointer, falling to 0 at influenceRange.max. Each segment in reach gains
  // closeness × weight × 0.1 × (velocity · normal) of velocity. Returns the closeness.
  static float Push(const engine::GameObject& line, LineNormalPhysics& physics, glm::vec3 pointer, glm::vec3 velocity,
                    FloatRange influenceRange, float widthPadding);
};

}  // namespace kestrune

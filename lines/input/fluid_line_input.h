#pragma once

#include <limits>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// Touching and dragging along the lines of the network its Fluid1DGroupTarget names: cells
// near a pressed pointer take on the pointer's velocity along the line, and a drag that reaches
// a line end is remembered in the line's LineInputState for the junctions.
class FluidLineInput : public AutoSystemData<FluidLineInput> {
  KESTRUNE_COMPONENT(FluidLineInput, AutoSystemData<FluidLineInput>)

 public:
  static void DescribeFields(engine::FieldSet<FluidLineInput>& f);
  // Distances along the line from the touch (world units): full influence up to min, none from
  // max on. min must not exceed max.
  FloatRange influenceRange{0, 1};
  float widthPadding = 1;  // world units beyond the drawn edge at which a pointer stops counting
  float maxVelocity = std::numeric_limits<float>::infinity();  // cap on the drag speed, units/s
  float influenceMultiplier = 1;
  bool handleIsClose = false;        // output: some pointer was near a line this frame
  bool closeHandleIsPressed = false;  // output: some near pointer was pressed

  // UpdateSystems 161: every pointer of the first enabled input manager against every line
  // with cells, in turn, so two fingers on one line both act. Writes the lines' `cell` lists.
  struct Sys : SimpleSystem<FluidLineInput> {
    void OnUpdateInstance(FluidLineInput& input) override;
  };
};

namespace FluidLineInputUtils {
// 1 within halfWidth of the line's middle, falling linearly to 0 at halfWidth + padding (a
// padding of 0 makes the edge sharp).
float Closeness(float distance, float halfWidth, float padding);
// 1 up to range.min along the line, falling linearly to 0 at range.max.
float Influence(float distance, FloatRange range);
}  // namespace FluidLineInputUtils

}  // namespace kestrune

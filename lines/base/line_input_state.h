#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The drag velocities the child last gave to the two ends of a line; they fade to zero.
class LineInputState : public AutoSystemData<LineInputState> {
  KESTRUNE_COMPONENT(LineInputState, AutoSystemData<LineInputState>)

 public:
  static void DescribeFields(engine::FieldSet<LineInputState>& f);
  float resetSpeed = 30;  // units/s² at which both velocities move toward zero
  glm::vec2 startInputVelocity{0, 0};
  glm::vec2 endInputVelocity{0, 0};

  // UpdateSystems 156: both velocities move toward zero by at most frame time x resetSpeed.
  struct ResetSys : SimpleSystem<LineInputState> {
    void OnUpdateInstance(LineInputState& state) override;
  };
};

}  // namespace kestrune

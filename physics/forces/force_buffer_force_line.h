#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

struct ForceBufferForce_LineTargetForceSettings {
  float forceMultiplier = 50;
  FloatRange distanceRange{4, 6};  // no pull up to min, full pull from max on
  static void DescribeFields(engine::FieldSet<ForceBufferForce_LineTargetForceSettings>& f);
};

// Follow the leader: every element is pulled toward the one before it; element 0 leads. The
// followers' velocities are damped by e^(−dt × followerDrag).
class ForceBufferForce_Line : public AutoSystemData<ForceBufferForce_Line> {
  KESTRUNE_COMPONENT(ForceBufferForce_Line, AutoSystemData<ForceBufferForce_Line>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_Line>& f);
  ForceBufferForce_LineTargetForceSettings targetForceSettings;
  float followerDrag = 0;  // per second

  struct Sys : UpdateSystem {
    void OnUpdate() override;
    std::vector<glm::vec2> targets;  // scratch: the position each element is pulled toward
  };
};

}  // namespace kestrune

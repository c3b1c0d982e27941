#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// A pull of fixed size force toward the target position; an element on the target gets nothing.
class ForceBufferForce_ToTargetSimple : public AutoSystemData<ForceBufferForce_ToTargetSimple> {
  KESTRUNE_COMPONENT(ForceBufferForce_ToTargetSimple, AutoSystemData<ForceBufferForce_ToTargetSimple>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_ToTargetSimple>& f);
  float force = 100;
};

struct ForceBufferForce_ToTargetSimpleSystem : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune

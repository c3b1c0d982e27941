#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

struct ForceBufferForce_ToTargetFadedSettings {
  FloatRange forceFadeDistance{0.1f, 0.1f};
  FloatRange forceToPosition{0.1f, 0.1f};  // stiffness, read off by the fade of the distance
  static void DescribeFields(engine::FieldSet<ForceBufferForce_ToTargetFadedSettings>& f);
};

// A spring toward the target position whose stiffness follows the distance:
// F += −d × Lerp(forceToPosition, InverseLerp(forceFadeDistance, |d|)), d = p − target.
class ForceBufferForce_ToTargetFaded : public AutoSystemData<ForceBufferForce_ToTargetFaded> {
  KESTRUNE_COMPONENT(ForceBufferForce_ToTargetFaded, AutoSystemData<ForceBufferForce_ToTargetFaded>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_ToTargetFaded>& f);
  ForceBufferForce_ToTargetFadedSettings settings;
};

struct ForceBufferForce_ToTargetFadedSystem : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune

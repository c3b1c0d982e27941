#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

struct ForceBufferForce_TangentSettings {
  FloatRange distance{10, 20};
  FloatRange tangentForce{0.1f, 0.1f};  // read off by the place of the distance in `distance`
  static void DescribeFields(engine::FieldSet<ForceBufferForce_TangentSettings>& f);
};

// A counter-clockwise swirl around the target position.
class ForceBufferForce_Tangent : public AutoSystemData<ForceBufferForce_Tangent> {
  KESTRUNE_COMPONENT(ForceBufferForce_Tangent, AutoSystemData<ForceBufferForce_Tangent>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_Tangent>& f);
  ForceBufferForce_TangentSettings settings;
};

struct ForceBufferForce_TangentSystem : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune

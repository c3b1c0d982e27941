#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// Scales each force by Map(inputRange, outputRange, dot(p − center, d)), d the direction
// object's Direction2D as authored, or (1, 0) when unset.
class ForceBufferFadeInOnDirection : public AutoSystemData<ForceBufferFadeInOnDirection> {
  KESTRUNE_COMPONENT(ForceBufferFadeInOnDirection, AutoSystemData<ForceBufferFadeInOnDirection>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferFadeInOnDirection>& f);
  engine::Handle<engine::GameObject> directionObject;
  FloatRange inputRange{0, 0};
  FloatRange outputRange{0, 1};
  glm::vec2 center{0, 0};

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// The same with s = |dot(p, d)|, measured from the world origin.
class ForceBufferFadeInOnDirectionAbs : public AutoSystemData<ForceBufferFadeInOnDirectionAbs> {
  KESTRUNE_COMPONENT(ForceBufferFadeInOnDirectionAbs, AutoSystemData<ForceBufferFadeInOnDirectionAbs>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferFadeInOnDirectionAbs>& f);
  engine::Handle<engine::GameObject> directionObject;
  FloatRange inputRange{0, 0};
  FloatRange outputRange{0, 1};

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

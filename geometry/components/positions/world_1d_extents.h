#pragma once

#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// The usable 1D range of a line or track, in world units along it.
class World1DExtents : public AutoSystemData<World1DExtents> {
  KESTRUNE_COMPONENT(World1DExtents, AutoSystemData<World1DExtents>)

 public:
  static void DescribeFields(engine::FieldSet<World1DExtents>& f);
  FloatRange range{0, 0};
};

// Keeps the object's World1DExtents at 0 .. the length of its line.
class LineLengthToPhysics1DWorldExtents : public AutoSystemData<LineLengthToPhysics1DWorldExtents> {
  KESTRUNE_COMPONENT(LineLengthToPhysics1DWorldExtents, AutoSystemData<LineLengthToPhysics1DWorldExtents>)

 public:
  static void DescribeFields(engine::FieldSet<LineLengthToPhysics1DWorldExtents>&) {}

  // BaseLineSystems 7, objects with a LineLength and a World1DExtents: range = (0, length).
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

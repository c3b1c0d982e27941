#pragma once

#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Where two directed lines cross, as a parameter along line 1: each line is its object's world
// position (x, y) and Direction2D. The parameter counts in lengths of line 1's direction, so
// with a unit direction it is the distance from line 1's position, negative behind it.
class LineIntersectionToFloatAlongLine1 : public AutoSystemData<LineIntersectionToFloatAlongLine1> {
  KESTRUNE_COMPONENT(LineIntersectionToFloatAlongLine1, AutoSystemData<LineIntersectionToFloatAlongLine1>)

 public:
  static void DescribeFields(engine::FieldSet<LineIntersectionToFloatAlongLine1>& f);
  engine::Handle<engine::GameObject> line1;
  engine::Handle<engine::GameObject> line2;

  // UpdateSystems 84 and SetupSceneSystems 8, objects with a FloatValue: on a crossing the value
  // becomes the parameter and the object moves to the crossing (z 0); parallel lines change
  // nothing.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

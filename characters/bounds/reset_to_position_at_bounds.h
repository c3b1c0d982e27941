#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/rectangle.h"

namespace kestrune {

class BoundsState;

// Bounds action: every out target moves to a random point of rectangle, placed relative to the
// action object's position; a character moves with its body and keeps its velocity.
class ResetToPositionAtBounds : public AutoSystemData<ResetToPositionAtBounds> {
  KESTRUNE_COMPONENT(ResetToPositionAtBounds, AutoSystemData<ResetToPositionAtBounds>)

 public:
  static void DescribeFields(engine::FieldSet<ResetToPositionAtBounds>& f);
  Rectangle rectangle;
};

class ResetToPositionAtBoundsSystem : public SimpleSystem<ResetToPositionAtBounds> {
 public:
  void OnUpdateInstance(ResetToPositionAtBounds& action) override;

  std::vector<engine::GameObject*> objects;  // the targets, reused
  std::vector<BoundsState*> actionObjects;   // their states that are out, reused
};

}  // namespace kestrune

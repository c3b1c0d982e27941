#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On a bounds action target: seconds (scaled frame time) it has been out of bounds for the
// actions without a break; 0 as soon as it is back in.
class OutOfBoundsTime : public AutoSystemData<OutOfBoundsTime> {
  KESTRUNE_COMPONENT(OutOfBoundsTime, AutoSystemData<OutOfBoundsTime>)

 public:
  static void DescribeFields(engine::FieldSet<OutOfBoundsTime>& f);
  float outOfBoundsTime = 0;

  struct Sys : UpdateSystem {  // over OutOfBoundsTime with a BoundsStateForAction
    void OnUpdate() override;
  };
};

// Destroys the children of targetGroup that have been out for longer than time. With a
// GameSceneReference the scene's angle becomes the direction from the child's exit point back
// through the world origin, so the next scene's walkers come from where this one left.
class DestroyOutOfBoundsAfterTime : public AutoSystemData<DestroyOutOfBoundsAfterTime> {
  KESTRUNE_COMPONENT(DestroyOutOfBoundsAfterTime, AutoSystemData<DestroyOutOfBoundsAfterTime>)

 public:
  static void DescribeFields(engine::FieldSet<DestroyOutOfBoundsAfterTime>& f);
  engine::Handle<engine::GameObject> targetGroup;
  float time = 0;  // seconds, 0 to 1e6

  struct Sys : SimpleSystem<DestroyOutOfBoundsAfterTime> {
    void OnUpdateInstance(DestroyOutOfBoundsAfterTime& action) override;
  };
};

}  // namespace kestrune

#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// An element whose body is out of its bounds is pushed toward the world origin with a force of
// fixed size. The out state of element i is member i's out-of-screen bounds state for a
// character-group target, else the BoundsState of body i of a Rigidbody2DGroup target.
class ForceBufferForce_KeepOnScreen : public AutoSystemData<ForceBufferForce_KeepOnScreen> {
  KESTRUNE_COMPONENT(ForceBufferForce_KeepOnScreen, AutoSystemData<ForceBufferForce_KeepOnScreen>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_KeepOnScreen>& f);
  float keepOnScreenForceMultiplier = 10;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
    std::vector<int> isOut;  // scratch, per element
  };
};

// The same per axis: −sign(p.x) while out on x, −sign(p.y) while out on y.
class ForceBufferForce_KeepOnScreenSeparateAxis : public AutoSystemData<ForceBufferForce_KeepOnScreenSeparateAxis> {
  KESTRUNE_COMPONENT(ForceBufferForce_KeepOnScreenSeparateAxis, AutoSystemData<ForceBufferForce_KeepOnScreenSeparateAxis>)

 public:
  struct OutState {
    int isOutX = 0;
    int isOutY = 0;
  };
  static void DescribeFields(engine::FieldSet<ForceBufferForce_KeepOnScreenSeparateAxis>& f);
  float keepOnScreenForceMultiplier = 10;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
    std::vector<OutState> outStates;  // scratch, per element
  };
};

}  // namespace kestrune

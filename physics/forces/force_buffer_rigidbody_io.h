#pragma once

#include "framework/system/update_system.h"

namespace kestrune {

// Fills the buffer from the target's Rigidbody2DGroup: element i is body i's position and
// velocity (zero for a body that is gone). A target without that group is skipped.
struct ForceBuffer_ReadFromRigidbody2dGroup : UpdateSystem {
  void OnUpdate() override;
};

// Sets body i's velocity to element i's and adds element i's force for the next world step, then
// frees the arrays. The engine body clamps what it takes, so no NaN or huge value reaches Box2D.
struct ForceBuffer_WriteToRigidbody2dGroup : UpdateSystem {
  void OnUpdate() override;
};

}  // namespace kestrune

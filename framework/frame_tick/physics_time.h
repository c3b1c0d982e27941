#pragma once

#include "framework/system/update_system.h"

namespace kestrune {

// The clock every physics system reads, and that frame systems read to place visuals between
// the last two physics states.
struct PhysicsTime {
  static inline float dt = 0;         // s, length of the physics step being run
  static inline float fixedTime = 0;  // s, engine fixed time at the start of the current fixed step
  // Fraction of the step [fixedTime, fixedTime + dt] that game time has passed, in [0, 1]; 0 for
  // a zero step.
  static float interpolationLerp();
};

// Starts a fixed physics step: the engine's fixed step length and time.
class PrepareFixedUpdateSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// Starts a frame-tick physics step: the tick length; fails without a frame-tick manager.
class PrepareFrameTickPhysicsSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// Advances the 2D physics world by PhysicsTime::dt (physics order 132).
class Physics2DSimulateSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

}  // namespace kestrune

#pragma once

#include "framework/frame_tick/physics_manager.h"

namespace kestrune {

struct PhysicsUtils {
  // Runs physicsPrewarmTime seconds of physics steps at once (at most 1000) to settle a freshly
  // set-up scene; the gates of the physics groups are not consulted.
  static void SimulatePhysics(PhysicsUpdateFrequency mode, float physicsPrewarmTime);
  static constexpr int kMaxPrewarmSteps = 1000;
};

}  // namespace kestrune

/*
 * Keeps the step length and start time in the static PhysicsTime: a prepare system writes to it,
 * then the simulate system advances the world by that dt. A step therefore needs its prepare
 * system to run first.
 */
#include "framework/frame_tick/physics_time.h"

#include <algorithm>
#include <stdexcept>

#include "engine/loop/clock.h"
#include "engine/physics/physics_2d.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/system/system_registration.h"

namespace kestrune {

float PhysicsTime::interpolationLerp() {
  const float a = fixedTime;
  const float b = fixedTime + dt;
  // Also true when dt is too small to change fixedTime in float, so the division below never sees
  // a zero.
  if (a == b) return 0.0f;
  // With fixedTime 2.00, dt 0.02 and game time 2.005 the result is 0.25; the clamp holds it at 1
  // once the step is over.
  return std::clamp((engine::Clock::time() - a) / (b - a), 0.0f, 1.0f);
}

void PrepareFixedUpdateSystem::OnUpdate() {
  PhysicsTime::dt = engine::Clock::fixedDeltaTime();
  PhysicsTime::fixedTime = engine::Clock::fixedTime();
}

void PrepareFrameTickPhysicsSystem::OnUpdate() {
  const FrameTickManager* manager = FirstInstance<FrameTickManager>::Object();
  if (!manager) throw std::runtime_error("PrepareFrameTickPhysicsSystem needs a FrameTickManager");
  PhysicsTime::dt = manager->tickDeltaTime;
}

void Physics2DSimulateSystem::OnUpdate() { engine::Physics2D::Simulate(PhysicsTime::dt); }

template void SystemRegistry::Register<Physics2DSimulateSystem>(std::string_view);
template void SystemRegistry::Register<PrepareFixedUpdateSystem>(std::string_view);
template void SystemRegistry::Register<PrepareFrameTickPhysicsSystem>(std::string_view);

}  // namespace kestrune

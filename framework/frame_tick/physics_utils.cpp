/*
 * Runs physics ahead of the normal frame flow: the mode picks the step length and the matching
 * prepare system, the time becomes a capped whole number of steps, and prepare, physics and late
 * physics then run in that order for each. It needs an active systems pool, and in frame-tick mode
 * a manager too, and throws without them. A step or time of zero or less simulates nothing.
 */
#include "framework/frame_tick/physics_utils.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/loop/clock.h"
#include "engine/platform/log.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/system/systems_pool.h"

namespace kestrune {

namespace {
IUpdatableSystem& Updatable(SystemsPool& pool, std::string_view name) {
  // The cast is to a reference, so a system that is not an IUpdatableSystem throws std::bad_cast
  // instead of giving null.
  return dynamic_cast<IUpdatableSystem&>(pool.GetOrCreateSystem(name));
}
}  // namespace

void PhysicsUtils::SimulatePhysics(PhysicsUpdateFrequency mode, float physicsPrewarmTime) {
  SystemsPool* pool = SystemsPool::active;
  if (!pool) throw std::runtime_error("SimulatePhysics needs a running game");
  float step = 0;
  IUpdatableSystem* prepare = nullptr;
  if (mode == PhysicsUpdateFrequency::FrameTick) {
    FrameTickManager* manager = FirstInstance<FrameTickManager>::Object();
    if (!manager) throw std::runtime_error("SimulatePhysics needs a FrameTickManager in frame-tick mode");
    step = manager->tickDeltaTime;
    prepare = &Updatable(*pool, "PrepareFrameTickPhysicsSystem");
  } else if (mode == PhysicsUpdateFrequency::FixedUpdate) {
    step = engine::Clock::fixedDeltaTime();
    prepare = &Updatable(*pool, "PrepareFixedUpdateSystem");
  } else {
    return;
  }
  // A zero step (a frame-tick manager that has not made a tick decision yet) would make the
  // count infinite: there is nothing to prewarm with.
  if (!(step > 0)) {
    engine::Log::Warning(fmt::format("SimulatePhysics: the physics step is {}, nothing is simulated", step));
    return;
  }

  double steps = std::nearbyint(static_cast<double>(physicsPrewarmTime) / step);
  // A time of 2 s at 24 fps is 48 steps. The cap comes before the cast to int, which is undefined
  // for a double out of range.
  if (steps > kMaxPrewarmSteps) {
    engine::Log::Warning(fmt::format("tick count is very high: {}", steps));
    steps = kMaxPrewarmSteps;
  } else if (!(steps > 0)) {
    // Reached for zero, negative and NaN times, and for times that round to no step, such as 0.01
    // s at 24 fps.
    return;
  }

  IUpdatableSystem& physics = Updatable(*pool, "PhysicsSystems");
  IUpdatableSystem& latePhysics = Updatable(*pool, "LatePhysicsSystems");
  for (int i = 0; i < static_cast<int>(steps); ++i) {
    prepare->OnUpdate();
    physics.OnUpdate();
    latePhysics.OnUpdate();
  }
}

}  // namespace kestrune

#include "framework/frame_tick/physics_groups.h"

#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/frame_tick/physics_manager.h"
#include "framework/system/system_registration.h"

namespace kestrune {

namespace {
// Without a PhysicsManager no physics system runs; a scene with dynamic bodies and no manager is
// almost surely an authoring slip, so it is said once (again after a manager has come and gone).
bool ModeIs(PhysicsUpdateFrequency mode) {
  static bool warned = false;
  const PhysicsManager* manager = FirstInstance<PhysicsManager>::Object();
  if (manager) {
    warned = false;
    return manager->physicsUpdateUpdateFrequency == mode;
  }
  // Only dynamic bodies need the step: kinematic and static ones serve queries without it.
  if (!warned && engine::PhysicsWorld::Get().AnyDynamicBody()) {
    warned = true;
    engine::Log::Warning("The scene has physics bodies but no PhysicsManager: nothing moves by physics");
  }
  return false;
}
}  // namespace

void FixedUpdateSystems::OnUpdate() {
  if (ModeIs(PhysicsUpdateFrequency::FixedUpdate)) UpdateSystemGroup::OnUpdate();
}

void LateFixedUpdateSystems::OnUpdate() {
  if (ModeIs(PhysicsUpdateFrequency::FixedUpdate)) UpdateSystemGroup::OnUpdate();
}

void FrameTickPhysicsSystems::OnUpdate() {
  if (!ModeIs(PhysicsUpdateFrequency::FrameTick)) return;
  const FrameTickManager* tick = FirstInstance<FrameTickManager>::Object();
  if (tick && tick->isTick) UpdateSystemGroup::OnUpdate();
}

template void SystemRegistry::RegisterGroup<FixedUpdateSystems>(std::string_view);
template void SystemRegistry::RegisterGroup<LateFixedUpdateSystems>(std::string_view);
template void SystemRegistry::RegisterGroup<FrameTickPhysicsSystems>(std::string_view);

}  // namespace kestrune

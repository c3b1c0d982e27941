#include "framework/frame_tick/physics_groups.h"

#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/frame_tick/physics_manager.h"
#include "framework/system/system_registration.h"

namespace kestrune {

namespace {
bool ModeIs(PhysicsUpdateFrequency mode) {
  const PhysicsManager* manager = FirstInstance<PhysicsManager>::Object();
  return manager && manager->physicsUpdateUpdateFrequency == mode;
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

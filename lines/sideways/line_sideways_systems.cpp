/*
 * Registers the systems and components of the sideways sway. In a physics tick the two state lists
 * swap, go to the simulation items and are stepped; in a frame they are blended, resized, pushed
 * by pointers and added to the offsets.
 */
#include "lines/sideways/line_sideways_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "lines/sideways/line_normal_physics.h"
#include "lines/sideways/line_normal_simulation.h"
#include "lines/sideways/test_fluid_input_normal_physics.h"

namespace kestrune {

void RegisterLineSidewaysSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(LineNormalPhysics::SwapBuffersSys));          // PhysicsSystems 89
  registry.Register(KESTRUNE_SYSTEM(LineNormalPhysics::PopulateSimulationData));  // 90
  registry.Register(KESTRUNE_SYSTEM(LineNormalPhysics::PhysicsStepSys));          // 93
  registry.Register(KESTRUNE_SYSTEM(LineNormalPhysics::InterpolateSys));          // UpdateSystems 141
  registry.Register(KESTRUNE_SYSTEM(LineNormalPhysics::InitCountFromLineSys));    // 158
  // Comes after the resize, so a push indexes a currState that already matches the line's points.
  registry.Register(KESTRUNE_SYSTEM(TestFluidInputNormalPhysicsSys));             // 160
  registry.Register(KESTRUNE_SYSTEM(LineNormalPhysics::AddToOffsetsSys));         // 182
}

void RegisterLineSidewaysComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<LineNormalPhysics>();
  ComponentRegistry::Register<LineNormalSimulation>();
}

}  // namespace kestrune

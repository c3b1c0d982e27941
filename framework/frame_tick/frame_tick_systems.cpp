/*
 * Enters the tick and physics-step systems, their components and their reset hooks into the
 * registries. Systems go into the registry passed in, while hooks and components go to static
 * ones. The systems share state through FrameTickManager, PhysicsTime and TimeManager; the last
 * two are static, which is why they get hooks here.
 */
#include "engine/core/objects/component_registry.h"
#include "engine/core/objects/reset_hooks.h"
#include "engine/input/keyboard.h"
#include "engine/physics/physics_components.h"
#include "framework/frame_tick/delta_time_debug.h"
#include "framework/frame_tick/fps_manager.h"
#include "framework/frame_tick/frame_tick_debug.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/frame_tick/physics_groups.h"
#include "framework/frame_tick/physics_manager.h"
#include "framework/frame_tick/physics_time.h"
#include "framework/frame_tick/time_manager.h"
#include "framework/system/framework_systems.h"
#include "framework/system/system_registry.h"

namespace kestrune {

void RegisterFrameTickSystems(SystemRegistry& registry) {
  // Groups go through RegisterGroup and single systems through Register; the PhysicsManager's mode
  // decides whether a group's members get to run.
  registry.RegisterGroup(KESTRUNE_SYSTEM(FixedUpdateSystems));
  registry.RegisterGroup(KESTRUNE_SYSTEM(LateFixedUpdateSystems));
  registry.Register(KESTRUNE_SYSTEM(DeltaTimeDebug::Sys));
  registry.Register(KESTRUNE_SYSTEM(FrameTickDebugInputSystem));
  registry.Register(KESTRUNE_SYSTEM(FrameTickPrepareSystem));
  registry.Register(KESTRUNE_SYSTEM(FrameTickDebug::Sys));
  registry.Register(KESTRUNE_SYSTEM(FpsManager::Sys));
  registry.Register(KESTRUNE_SYSTEM(FrameTickProfileSystem));
  registry.Register(KESTRUNE_SYSTEM(TimeManagerSystem));
  registry.RegisterGroup(KESTRUNE_SYSTEM(FrameTickPhysicsSystems));
  registry.Register(KESTRUNE_SYSTEM(Physics2DSimulateSystem));
  registry.Register(KESTRUNE_SYSTEM(PrepareFixedUpdateSystem));
  registry.Register(KESTRUNE_SYSTEM(PrepareFrameTickPhysicsSystem));
  using engine::ResetLevel;
  // No component owns these statics, so without the hook a reset would leave the old step in
  // place. With both at 0, interpolationLerp returns 0 until a prepare system sets them.
  engine::ResetHooks::Add("framework.PhysicsTime", ResetLevel::Framework,
                          [] { PhysicsTime::dt = PhysicsTime::fixedTime = 0; });
  // TimeManagerSystem writes this only when a manager exists, so an old time would otherwise
  // linger in a scene that has none.
  engine::ResetHooks::Add("framework.TimeManager", ResetLevel::Framework,
                          [] { TimeManager::frameTickTime = 0; });
  // The engine's input library has no registration of its own; the tick's debug keys read it.
  engine::ResetHooks::Add("engine.input.Keyboard", ResetLevel::EngineInput, &engine::Keyboard::Reset);
}

void RegisterFrameTickComponents() {
  engine::ComponentRegistry::Register<FrameTickManager>();
  engine::ComponentRegistry::Register<FpsManager>();
  engine::ComponentRegistry::Register<FrameTickDebug>();
  engine::ComponentRegistry::Register<DeltaTimeDebug>();
  engine::ComponentRegistry::Register<PhysicsManager>();
  engine::RegisterPhysics2DComponents();
}

}  // namespace kestrune

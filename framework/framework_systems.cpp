#include "framework/framework_systems.h"

#include "engine/core/component_registry.h"
#include "engine/physics/physics_components.h"
#include "framework/delta_time_debug.h"
#include "framework/fps_manager.h"
#include "framework/frame_tick_debug.h"
#include "framework/frame_tick_manager.h"
#include "framework/game.h"
#include "framework/physics_groups.h"
#include "framework/physics_manager.h"
#include "framework/physics_time.h"
#include "framework/time_manager.h"
#include "framework/systems_pool.h"

namespace kestrune {

void RegisterFrameworkSystems(SystemRegistry& registry) {
  registry.RegisterGroup<FixedUpdateSystems>("FixedUpdateSystems");
  registry.RegisterGroup<LateFixedUpdateSystems>("LateFixedUpdateSystems");
  registry.RegisterGroup<FrameTickPhysicsSystems>("FrameTickPhysicsSystems");
  registry.Register<DeltaTimeDebug::Sys>("DeltaTimeDebug.Sys");
  registry.Register<FrameTickDebugInputSystem>("FrameTickDebugInputSystem");
  registry.Register<FrameTickPrepareSystem>("FrameTickPrepareSystem");
  registry.Register<FrameTickDebug::Sys>("FrameTickDebug.Sys");
  registry.Register<FpsManager::Sys>("FpsManager.Sys");
  registry.Register<FrameTickProfileSystem>("FrameTickProfileSystem");
  registry.Register<TimeManagerSystem>("TimeManagerSystem");
  registry.Register<Physics2DSimulateSystem>("Physics2DSimulateSystem");
  registry.Register<PrepareFixedUpdateSystem>("PrepareFixedUpdateSystem");
  registry.Register<PrepareFrameTickPhysicsSystem>("PrepareFrameTickPhysicsSystem");
}

void RegisterFrameworkComponents() {
  engine::ComponentRegistry::Register<Game>();
  engine::ComponentRegistry::Register<GameUpdate>();
  engine::ComponentRegistry::Register<FrameTickManager>();
  engine::ComponentRegistry::Register<FpsManager>();
  engine::ComponentRegistry::Register<FrameTickDebug>();
  engine::ComponentRegistry::Register<DeltaTimeDebug>();
  engine::ComponentRegistry::Register<PhysicsManager>();
  engine::RegisterPhysics2DComponents();
}

}  // namespace kestrune

#include "framework/framework_systems.h"

#include "engine/core/component_registry.h"
#include "framework/game.h"
#include "framework/physics_groups.h"
#include "framework/systems_pool.h"

namespace kestrune {

void RegisterFrameworkSystems(SystemRegistry& registry) {
  registry.RegisterGroup<FixedUpdateSystems>("FixedUpdateSystems");
  registry.RegisterGroup<LateFixedUpdateSystems>("LateFixedUpdateSystems");
  registry.RegisterGroup<FrameTickPhysicsSystems>("FrameTickPhysicsSystems");
}

void RegisterFrameworkComponents() {
  engine::ComponentRegistry::Register<Game>();
  engine::ComponentRegistry::Register<GameUpdate>();
}

}  // namespace kestrune

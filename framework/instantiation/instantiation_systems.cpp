/*
 * Enters the instantiation systems into the registry passed in, and the component types through
 * ComponentRegistry's static call. Register is a template: for types such as FillPool its explicit
 * instantiation stands in the type's own .cpp, next to the code it serves.
 */
#include "engine/core/objects/component_registry.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/instantiation/destroy_when_animation_finished.h"
#include "framework/instantiation/fill_pool.h"
#include "framework/instantiation/instantiator_component.h"
#include "framework/instantiation/object_reference.h"
#include "framework/system/framework_systems.h"
#include "framework/system/system_registry.h"

namespace kestrune {

void RegisterInstantiationSystems(SystemRegistry& registry) {
  // The builder of pools is listed ahead of FillPool::Sys, which throws when it meets a pool not
  // built yet.
  registry.Register(KESTRUNE_SYSTEM(InstantiatorComponent::Sys));
  registry.Register(KESTRUNE_SYSTEM(FillPool::Sys));
  registry.Register(KESTRUNE_SYSTEM(DestroySystem_EndOfUpdate));
  registry.Register(KESTRUNE_SYSTEM(DestroyWhenAnimationFinishedSystem));
}

void RegisterInstantiationComponents() {
  engine::ComponentRegistry::Register<ObjectReference>();
  engine::ComponentRegistry::Register<InstantiatorComponent>();
  engine::ComponentRegistry::Register<PoolInstantiatorComponent>();
  engine::ComponentRegistry::Register<BasicInstantiatorComponent>();
  engine::ComponentRegistry::Register<FillPool>();
  engine::ComponentRegistry::Register<DestroyState>();
  engine::ComponentRegistry::Register<DestroyWhenAnimationFinished>();
}

}  // namespace kestrune

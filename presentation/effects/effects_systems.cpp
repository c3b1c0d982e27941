#include "presentation/effects/effects_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "presentation/effects/projected_shadow.h"

namespace kestrune {

void RegisterEffectsSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(ProjectedShadow::Sys));
  registry.Register(KESTRUNE_SYSTEM(ProjectedShadowAnimation::Sys));
}

void RegisterEffectsComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<ProjectedShadow>();
  ComponentRegistry::Register<ProjectedShadowAnimation>();
}

}  // namespace kestrune

/*
 * Enters the effects systems and component types in their registries, systems under their names
 * and components by type.
 */
#include "presentation/effects/effects_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "presentation/effects/projected_shadow.h"
#include "presentation/effects/shader_based_transformation.h"
#include "presentation/effects/sprite_mask.h"

namespace kestrune {

void RegisterEffectsSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(SpriteMaskSystem));
  registry.Register(KESTRUNE_SYSTEM(ProjectedShadow::Sys));
  registry.Register(KESTRUNE_SYSTEM(ProjectedShadowAnimation::Sys));
}

void RegisterEffectsComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<ProjectedShadow>();
  ComponentRegistry::Register<ProjectedShadowAnimation>();
  // This type and the next have no system in the list above: they work through component callbacks
  // (Awake, OnEnable, LateUpdate), so registering the type is all they need here.
  ComponentRegistry::Register<ShaderBasedTransformation>();
  ComponentRegistry::Register<ShaderRotationFromTransform>();
  ComponentRegistry::Register<SpriteMask>();
}

}  // namespace kestrune

/*
 * Enters the systems and components of the scene-angle, pulse and location looks into their
 * registries. Systems go into the registry passed in, components into the engine's own, so the two
 * functions are independent of each other. The Register templates are explicitly instantiated in
 * each type's own .cpp, so a new type needs its instantiation there as well as its line here.
 */
#include "presentation/looks/looks_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "presentation/looks/location_based_material.h"
#include "presentation/looks/pulsate_scale.h"
#include "presentation/looks/scene_angle_transforms.h"

namespace kestrune {

void RegisterLooksSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(MirrorPositionBasedOnSceneAngle::Sys));
  registry.Register(KESTRUNE_SYSTEM(MirrorRotationBasedOnSceneAngle::Sys));
  registry.Register(KESTRUNE_SYSTEM(TransformRotationFromSceneAngle::Sys));
  registry.Register(KESTRUNE_SYSTEM(LocationBasedMaterial::Sys));
  // PulsateScale and LocationBasedMaterial each have two systems, one per frame and one reactive,
  // and each is registered separately.
  registry.Register(KESTRUNE_SYSTEM(PulsateScale::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(LocationBasedMaterial::ReactiveSys));
  registry.Register(KESTRUNE_SYSTEM(PulsateScale::Sys));
}

void RegisterLooksComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<MirrorPositionBasedOnSceneAngle>();
  ComponentRegistry::Register<MirrorRotationBasedOnSceneAngle>();
  ComponentRegistry::Register<TransformRotationFromSceneAngle>();
  ComponentRegistry::Register<PulsateScale>();
  ComponentRegistry::Register<LocationBasedMaterial>();
}

}  // namespace kestrune

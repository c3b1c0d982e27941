/*
 * Enters the fluid sound's update system in the registry it is given, and its component type in
 * the engine's component registry.
 */
#include "lines/sound/lines_sound_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "lines/sound/fluid_1d_sound.h"

namespace kestrune {

void RegisterLinesSoundSystems(SystemRegistry& registry) {
  // UpdateSystems 193.
  registry.Register(KESTRUNE_SYSTEM(Fluid1DSound::Sys));
}

void RegisterLinesSoundComponents() { engine::ComponentRegistry::Register<Fluid1DSound>(); }

}  // namespace kestrune

/*
 * Registers the 1D physics that depends on lines, two forces and a sound, separately from the
 * general physics. A component with a system is named in both functions, so adding one takes a
 * line in each.
 */
#include "physics/lines/physics_lines_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "physics/lines/force_buffer_1d_line_forces.h"
#include "physics/lines/velocity_1d_sound.h"

namespace kestrune {

// Systems go into the registry passed in, while the component functions below take no registry.
void RegisterPhysicsLinesSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(ForceBuffer1DForce_FluidForce::Sys));
  registry.Register(KESTRUNE_SYSTEM(ForceBuffer1DForce_LinePush::Sys));
  registry.Register(KESTRUNE_SYSTEM(Velocity1DSound::Sys));
}

void RegisterPhysicsLinesComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<ForceBuffer1DForce_FluidForce>();
  ComponentRegistry::Register<ForceBuffer1DForce_LinePush>();
  ComponentRegistry::Register<Velocity1DSound>();
}

}  // namespace kestrune

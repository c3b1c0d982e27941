/*
 * Makes the scene set-up nodes known to the program in two halves. One function hands the nodes'
 * systems to the SystemRegistry it is given, the other registers their component types through
 * calls that take no registry argument. A node type appears in both lists, since the component
 * holds the settings and the system acts on them.
 */
#include "scenes/setup/setup_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "scenes/setup/setup_fluid_1d_channel_mesh_instantiator.h"
#include "scenes/setup/setup_generate_positions.h"
#include "scenes/setup/setup_move_along_stream.h"
#include "scenes/setup/setup_range_on_line.h"
#include "scenes/setup/setup_set_kinematic_with_raycasts.h"
#include "scenes/setup/setup_set_rect_kinematic.h"
#include "scenes/setup/setup_surface_tension.h"
#include "scenes/setup/setup_two_dir_all_pointing_scene.h"
#include "scenes/setup/setup_two_dir_scene.h"

namespace kestrune {

// Listed by rising frame-order number, so Setup_TwoDirScene (16) stands before
// Setup_SurfaceTension (18) and Setup_SetRectKinematic (19).
void RegisterSetupSystems(SystemRegistry& registry) {
  // SetupSceneSystems 4, 11, 15-20, 22.
  registry.Register(KESTRUNE_SYSTEM(Setup_RangeOnLine::Sys));
  registry.Register(KESTRUNE_SYSTEM(Setup_GeneratePositions::SetupSys));
  registry.Register(KESTRUNE_SYSTEM(Setup_MoveAlongStream::SetupSys));
  registry.Register(KESTRUNE_SYSTEM(Setup_TwoDirScene::SetupSys));
  registry.Register(KESTRUNE_SYSTEM(Setup_TwoDirAllPointingScene::SetupSys));
  registry.Register(KESTRUNE_SYSTEM(Setup_SurfaceTension::SetupSys));
  registry.Register(KESTRUNE_SYSTEM(Setup_SetRectKinematic::SetupSys));
  registry.Register(KESTRUNE_SYSTEM(Setup_SetKinematicWithRaycasts::SetupSys));
  registry.Register(KESTRUNE_SYSTEM(Setup_Fluid1DChannelMeshInstantiator::SetupSys));
}

void RegisterSetupComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<Setup_RangeOnLine>();
  ComponentRegistry::Register<Setup_GeneratePositions>();
  ComponentRegistry::Register<Setup_MoveAlongStream>();
  ComponentRegistry::Register<Setup_TwoDirScene>();
  ComponentRegistry::Register<Setup_TwoDirAllPointingScene>();
  // The explicit instantiation at the end of setup_surface_tension.cpp provides the Register
  // function called here; the next call relies on setup_set_rect_kinematic.cpp in the same way.
  ComponentRegistry::Register<Setup_SurfaceTension>();
  ComponentRegistry::Register<Setup_SetRectKinematic>();
  ComponentRegistry::Register<Setup_SetKinematicWithRaycasts>();
  ComponentRegistry::Register<Setup_Fluid1DChannelMeshInstantiator>();
}

}  // namespace kestrune

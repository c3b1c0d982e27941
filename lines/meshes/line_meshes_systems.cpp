/*
 * Registers the systems and components that take a line from its point lists to a mesh on a
 * renderer.
 */
#include "lines/meshes/line_meshes_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "lines/meshes/generate_line_end_mesh.h"
#include "lines/meshes/generate_line_mesh.h"
#include "lines/meshes/generated_mesh_apply.h"
#include "lines/meshes/generated_mesh_data.h"
#include "lines/meshes/set_mesh_data_to_mesh_filter.h"
#include "lines/meshes/skip_frame_counter.h"

namespace kestrune {

// The skip counter comes first because GenerateLineMeshSystem asks it whether an object is active.
// Both generators precede the hand-over that copies their output, and the renderer assignment
// comes last.
void RegisterLineMeshesSystems(SystemRegistry& registry) {
  registry.Register(KESTRUNE_SYSTEM(SkipFrameCounter::Sys));
  registry.Register(KESTRUNE_SYSTEM(GenerateLineMeshSystem));
  registry.Register(KESTRUNE_SYSTEM(GenerateLineEndMeshSystem));
  registry.Register(KESTRUNE_SYSTEM(GeneratedMeshApplySystem));
  registry.Register(KESTRUNE_SYSTEM(SetMeshDataToMeshFilterSystem));
}

// Includes GeneratedMeshData and MeshData, the components through which the generators, the
// hand-over and the renderer assignment pass meshes on.
void RegisterLineMeshesComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<SkipFrameCounter>();
  ComponentRegistry::Register<GenerateLineMesh>();
  ComponentRegistry::Register<GenerateLineEndMesh>();
  ComponentRegistry::Register<GeneratedMeshData>();
  ComponentRegistry::Register<MeshData>();
  ComponentRegistry::Register<SetMeshDataToMeshFilter>();
}

}  // namespace kestrune

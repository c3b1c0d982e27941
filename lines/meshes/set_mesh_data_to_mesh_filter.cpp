/*
 * Points an object's MeshRenderer at the engine mesh owned by another object's MeshData. The link
 * is checked again on each update, so a changed source is picked up.
 */
#include "lines/meshes/set_mesh_data_to_mesh_filter.h"

#include <fmt/format.h>

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "framework/system/system_registration.h"
#include "lines/meshes/generated_mesh_data.h"

namespace kestrune {

void SetMeshDataToMeshFilter::DescribeFields(engine::FieldSet<SetMeshDataToMeshFilter>& f) {
  f.Add("meshSource", &SetMeshDataToMeshFilter::meshSource);
}

void SetMeshDataToMeshFilterSystem::OnUpdate() {
  ForEach<SetMeshDataToMeshFilter>([](SetMeshDataToMeshFilter& show) {
    auto* renderer = show.gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) {
      if (!show.missingRendererReported)
        engine::Log::Error(fmt::format("SetMeshDataToMeshFilter on '{}': the object has no MeshRenderer to show "
                                       "the mesh with",
                                       show.gameObject().name()));
      // Nothing in this update lowers the flag, so a component logs the error once even if a
      // renderer comes and goes.
      show.missingRendererReported = true;
      return;
    }
    const engine::GameObject* source = show.meshSource.get();
    const MeshData* data = source ? source->GetComponent<MeshData>() : nullptr;
    // Stays null when the source or its MeshData is missing, which empties the renderer below.
    const std::shared_ptr<engine::Mesh>* mesh = data ? &data->mesh : nullptr;
    // Compares pointers, not contents: the mesh is shared, so rebuilt vertices need no new
    // assignment.
    if (mesh ? renderer->sharedMesh != *mesh : renderer->sharedMesh != nullptr)
      renderer->sharedMesh = mesh ? std::shared_ptr<const engine::Mesh>(*mesh) : nullptr;
  });
}

template void engine::ComponentRegistry::Register<SetMeshDataToMeshFilter>();
template void SystemRegistry::Register<SetMeshDataToMeshFilterSystem>(std::string_view);

}  // namespace kestrune

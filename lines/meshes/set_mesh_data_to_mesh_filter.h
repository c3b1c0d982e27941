#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Shows the engine mesh of meshSource's MeshData with this object's MeshRenderer (which needs
// none of its own). An unset source, or one without MeshData, shows none.
class SetMeshDataToMeshFilter : public AutoSystemData<SetMeshDataToMeshFilter> {
  KESTRUNE_COMPONENT(SetMeshDataToMeshFilter, AutoSystemData<SetMeshDataToMeshFilter>)

 public:
  static void DescribeFields(engine::FieldSet<SetMeshDataToMeshFilter>& f);
  engine::Handle<engine::GameObject> meshSource;
  bool missingRendererReported = false;  // not authored: the error is logged once
};

// UpdateSystems 383: assigns the shown mesh only when it differs from the renderer's.
class SetMeshDataToMeshFilterSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

}  // namespace kestrune

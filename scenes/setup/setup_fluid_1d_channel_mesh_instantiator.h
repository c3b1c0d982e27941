#pragma once

#include "engine/core/files/field_set.h"
#include "framework/instantiation/instantiator.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Set-up node: one channel mesh per line of the line network its Fluid1DGroupTarget names, made
// from channelMeshTemplate as a child of the node, and for each line that carries
// Setup_LineSettings_End an end mesh from channelEndMeshTemplate too.
class Setup_Fluid1DChannelMeshInstantiator : public AutoSystemData<Setup_Fluid1DChannelMeshInstantiator> {
  KESTRUNE_COMPONENT(Setup_Fluid1DChannelMeshInstantiator, AutoSystemData<Setup_Fluid1DChannelMeshInstantiator>)

 public:
  static void DescribeFields(engine::FieldSet<Setup_Fluid1DChannelMeshInstantiator>& f);
  InstantiatorTemplate channelMeshTemplate;     // its root carries a GenerateLineMesh
  InstantiatorTemplate channelEndMeshTemplate;  // its root carries a GenerateLineEndMesh

  // Lines one node makes meshes for; a bigger network gets meshes for its first lines, with an error.
  static constexpr int kMaxLines = 1000;

  // SetupSceneSystems 22, after the network's lines were found (21).
  struct SetupSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

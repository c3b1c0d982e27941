#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Set-up node on a line whose end is drawn narrowed: scene set-up enables the line's
// GenerateLineMeshBevel. Its presence also asks the channel mesh set-up for an end mesh.
class Setup_LineSettings_End : public AutoSystemData<Setup_LineSettings_End> {
  KESTRUNE_COMPONENT(Setup_LineSettings_End, AutoSystemData<Setup_LineSettings_End>)

 public:
  static void DescribeFields(engine::FieldSet<Setup_LineSettings_End>&) {}

  // SetupSceneSystems 23. A node whose object has no GenerateLineMeshBevel is an authoring
  // error: the other nodes are set up first, then the system throws, naming the object.
  struct SetupSys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

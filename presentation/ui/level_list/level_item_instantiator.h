#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On the level list's content object: makes one item per listed level from a template child,
// once, then destroys the template.
class LevelItemInstantiator : public AutoSystemData<LevelItemInstantiator> {
  KESTRUNE_COMPONENT(LevelItemInstantiator, AutoSystemData<LevelItemInstantiator>)

 public:
  static void DescribeFields(engine::FieldSet<LevelItemInstantiator>& f);
  // The item template (authored as "template"): carries an EntryPointAddressComponent and
  // usually a UIScenePreview; gone after the build.
  engine::Handle<engine::GameObject> template_;
  bool wasInitialized = false;

  // UISystemsGroup 29: the items, in the order of EntryPointManager.entryPoints, after the
  // content's other children, each named "NN name" ("01 Meadow").
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

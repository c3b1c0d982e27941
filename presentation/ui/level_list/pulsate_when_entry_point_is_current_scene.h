#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Beside a PulsateScale (on a level list item): the pulse runs exactly while the address on
// addressObject is the running scene's, so the item of the level in play breathes.
class PulsateWhenEntryPointIsCurrentScene : public AutoSystemData<PulsateWhenEntryPointIsCurrentScene> {
  KESTRUNE_COMPONENT(PulsateWhenEntryPointIsCurrentScene, AutoSystemData<PulsateWhenEntryPointIsCurrentScene>)

 public:
  static void DescribeFields(engine::FieldSet<PulsateWhenEntryPointIsCurrentScene>& f);
  engine::Handle<engine::GameObject> addressObject;  // carries the EntryPointAddressComponent

  // UISystemsGroup 49, before PulsateScale.Sys.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

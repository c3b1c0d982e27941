#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/collections/comparers.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Gives each direct child of groupObject that has no voice yet the voice of its place among the
// children: child order, or ordered along the Direction2D on this object when it has one.
// Voices once set are kept, so the first frame fixes them.
class SetMissingVoices : public AutoSystemData<SetMissingVoices> {
  KESTRUNE_COMPONENT(SetMissingVoices, AutoSystemData<SetMissingVoices>)

 public:
  static void DescribeFields(engine::FieldSet<SetMissingVoices>& f);
  engine::Handle<engine::GameObject> groupObject;  // its direct children carry a TalkingObject

  struct Sys : SimpleSystem<SetMissingVoices> {
    void OnUpdateInstance(SetMissingVoices& setVoices) override;
    static std::vector<engine::GameObject*> children;  // scratch, reused every frame
    static CompareAlongDirection comparer;
  };
};

}  // namespace kestrune

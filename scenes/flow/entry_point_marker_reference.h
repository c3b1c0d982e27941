#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// The object of the nearest entry point marker among the previous siblings, for authored nodes.
class EntryPointMarkerReference : public AutoSystemData<EntryPointMarkerReference> {
  KESTRUNE_COMPONENT(EntryPointMarkerReference, AutoSystemData<EntryPointMarkerReference>)

 public:
  static void DescribeFields(engine::FieldSet<EntryPointMarkerReference>& f);
  engine::Handle<engine::GameObject> entryPointMarkerObject;
};

// Marker: fills the EntryPointMarkerReference beside it.
class EntryPointMarkerReferenceFindInPreviousSiblings
    : public AutoSystemData<EntryPointMarkerReferenceFindInPreviousSiblings> {
  KESTRUNE_COMPONENT(EntryPointMarkerReferenceFindInPreviousSiblings,
                     AutoSystemData<EntryPointMarkerReferenceFindInPreviousSiblings>)

 public:
  static void DescribeFields(engine::FieldSet<EntryPointMarkerReferenceFindInPreviousSiblings>&) {}

  // UpdateSystems 22: while the reference is none, looks from the nearest previous sibling down
  // to index 0; with no marker there it tries again next frame.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune

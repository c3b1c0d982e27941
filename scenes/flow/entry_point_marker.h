#pragma once

#include "engine/core/files/field_set.h"
#include "engine/render/sprite.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On the first game scene object of a level, beside its EntryPointAddressComponent: the
// level's picture, and whether its address has been handed to the level's following scenes.
class EntryPointMarker : public AutoSystemData<EntryPointMarker> {
  KESTRUNE_COMPONENT(EntryPointMarker, AutoSystemData<EntryPointMarker>)

 public:
  static void DescribeFields(engine::FieldSet<EntryPointMarker>& f);
  engine::SpriteRef sprite;
  bool siblingAddressesSet = false;
};

// UpdateSystems 23: once per marker, the siblings after its object up to the next marker get
// the marker's address on their EntryPointAddressComponent.
struct EntryPointMarkerSetAddressToFollowingSiblingsSystem : SimpleSystem<EntryPointMarker> {
  void OnUpdateInstance(EntryPointMarker& marker) override;
};

}  // namespace kestrune

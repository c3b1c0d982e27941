#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Sets the radius of the first step filter from the camera group's view: normalizedHeight 1
// reaches from the centre to the top and bottom edges.
class SetSoundDistance : public AutoSystemData<SetSoundDistance> {
  KESTRUNE_COMPONENT(SetSoundDistance, AutoSystemData<SetSoundDistance>)

 public:
  static void DescribeFields(engine::FieldSet<SetSoundDistance>& f);

  float normalizedHeight = 0;  // in half view heights

  // Frame order 387; without a camera group viewport or a filter it does nothing.
  struct Sys : SimpleSystem<SetSoundDistance> {
    void OnUpdateInstance(SetSoundDistance& setter) override;
  };
};

}  // namespace kestrune

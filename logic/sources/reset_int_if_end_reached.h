#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Sets the sibling IntValue back to 0 in a frame in which the DirectionalCharacterGroupEndReached
// on streamEndObject lists characters that reached the end of its direction.
class ResetIntIfEndReached : public AutoSystemData<ResetIntIfEndReached> {
  KESTRUNE_COMPONENT(ResetIntIfEndReached, AutoSystemData<ResetIntIfEndReached>)

 public:
  static void DescribeFields(engine::FieldSet<ResetIntIfEndReached>& f);
  engine::Handle<engine::GameObject> streamEndObject;

  struct Sys : UpdateSystem {  // paired with IntValue
    void OnUpdate() override;
  };
};

}  // namespace kestrune

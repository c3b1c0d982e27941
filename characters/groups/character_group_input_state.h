#pragma once

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// On the object of a CharacterGroup: whether a pressed pointer is on one of its characters.
class CharacterGroupInputState : public AutoSystemData<CharacterGroupInputState> {
  KESTRUNE_COMPONENT(CharacterGroupInputState, AutoSystemData<CharacterGroupInputState>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterGroupInputState>&) {}
  bool isPressed = false;

  // UpdateSystems 59: rebuilt every frame from the first input manager's handles.
  struct Sys : SimpleSystem<CharacterGroupInputState> {
    void OnUpdateInstance(CharacterGroupInputState& state) override;
  };
};

}  // namespace kestrune

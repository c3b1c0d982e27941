#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// At scene set-up, one character at each target object, in order; a target that carries a
// Slot then holds its character. The object also carries the spawner components.
class SpawnCharacterInSlots_Setup : public AutoSystemData<SpawnCharacterInSlots_Setup> {
  KESTRUNE_COMPONENT(SpawnCharacterInSlots_Setup, AutoSystemData<SpawnCharacterInSlots_Setup>)

 public:
  static void DescribeFields(engine::FieldSet<SpawnCharacterInSlots_Setup>& f);
  std::vector<engine::Handle<engine::GameObject>> targetSlots;

  // Every target is checked first, so a list with an unset one spawns nothing.
  struct SetupSys : SimpleSystem<SpawnCharacterInSlots_Setup> {
    void OnUpdateInstance(SpawnCharacterInSlots_Setup& spawner) override;
  };
};

}  // namespace kestrune

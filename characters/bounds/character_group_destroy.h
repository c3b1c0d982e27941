#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class Character;

// On a group object: members whose out-of-screen bounds state is out leave the group and are
// destroyed at the end of the frame.
class CharacterGroupDestroy : public AutoSystemData<CharacterGroupDestroy> {
  KESTRUNE_COMPONENT(CharacterGroupDestroy, AutoSystemData<CharacterGroupDestroy>)

 public:
  static void DescribeFields(engine::FieldSet<CharacterGroupDestroy>&) {}

  struct Sys : SimpleSystem<CharacterGroupDestroy> {
    void OnUpdateInstance(CharacterGroupDestroy& destroy) override;
    // The members as they were before the first removal, so removing never skips one.
    std::vector<engine::Handle<Character>> members;
  };
};

}  // namespace kestrune

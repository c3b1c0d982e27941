#pragma once

#include "animation_sound/sound/sound_definition.h"
#include "engine/core/files/field_set.h"
#include "engine/core/files/resources.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

// Nodes that act once each time their game scene is left. Their systems are members of
// LeaveSceneSystems, which the scene chain runs while the leaving scene is still active.

namespace kestrune {

// Clears the node's object: every child, from the last to the first, goes back through the
// instantiator that made it, or is destroyed when none made it (or its maker is gone). The
// node's object itself stays.
class LeaveScene_DestroyGroupCharacters : public AutoSystemData<LeaveScene_DestroyGroupCharacters> {
  KESTRUNE_COMPONENT(LeaveScene_DestroyGroupCharacters, AutoSystemData<LeaveScene_DestroyGroupCharacters>)

 public:
  static void DescribeFields(engine::FieldSet<LeaveScene_DestroyGroupCharacters>&) {}

  struct Sys : SimpleSystem<LeaveScene_DestroyGroupCharacters> {
    void OnUpdateInstance(LeaveScene_DestroyGroupCharacters& node) override;
  };
};

// Plays `sound` at the node's object and lets it play on after the scene is switched off.
class LeaveScene_PlaySound : public AutoSystemData<LeaveScene_PlaySound> {
  KESTRUNE_COMPONENT(LeaveScene_PlaySound, AutoSystemData<LeaveScene_PlaySound>)

 public:
  static void DescribeFields(engine::FieldSet<LeaveScene_PlaySound>& f);
  engine::AssetRef<SoundDefinition> sound;

  struct LeaveSceneSys : SimpleSystem<LeaveScene_PlaySound> {
    void OnUpdateInstance(LeaveScene_PlaySound& node) override;
  };
};

}  // namespace kestrune

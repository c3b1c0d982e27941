#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/collections/fast_list.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class Character;

// Characters that input schemes hand back to physics: each queued character loses its input
// collider and its outside kinematic control and joins the group of targetGroup.
class KinematicRelease : public AutoSystemData<KinematicRelease> {
  KESTRUNE_COMPONENT(KinematicRelease, AutoSystemData<KinematicRelease>)

 public:
  static void DescribeFields(engine::FieldSet<KinematicRelease>& f);

  engine::Handle<engine::GameObject> targetGroup;  // carries the CharacterGroup they join
  FastList<engine::Handle<Character>> charactersToRelease{256};  // queued this frame

  // Switches a character's input collider on or off; filled in by the character input
  // colliders. While it is empty a release leaves input colliders as they are.
  using InputColliderSwitch = void (*)(Character& character, bool enabled);
  static inline InputColliderSwitch setInputColliderEnabled = nullptr;

  // Releases the queue in order, then empties it; a character queued twice is released twice
  // (the second time changes nothing). Characters gone since they were queued are skipped.
  struct Sys : SimpleSystem<KinematicRelease> {
    void OnUpdateInstance(KinematicRelease& release) override;
  };
};

}  // namespace kestrune

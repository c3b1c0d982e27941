#pragma once

#include <cstdint>
#include <vector>

#include "animation_sound/animation/sprite_animation_player.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "mechanics/squeeze/squeeze_occupant.h"

// The wall side of a squeeze scene: holes with a kid stuck in each, the hand-over from a waiting
// kid to its hole, the stuck test, the closing of stuck holes and the wobble of an emptied hole.

namespace kestrune {

class SqueezeHole;
class Slot;

// On the wall object: its holes, found again in a frame where the hierarchy or a hole's enabled
// state may have changed since they were last found.
class SqueezeHoleGroup : public AutoSystemData<SqueezeHoleGroup> {
  KESTRUNE_COMPONENT(SqueezeHoleGroup, AutoSystemData<SqueezeHoleGroup>)

 public:
  // More holes than this are left out of the group, with one warning.
  static constexpr int kMaxHoles = 1000;

  static void DescribeFields(engine::FieldSet<SqueezeHoleGroup>& f);
  // Counts holes and walls enabled and disabled (an object going inactive disables its own), so
  // a wall can tell that its list of holes, and each hole's group, still hold.
  static inline std::uint64_t enableChanges = 1;
  void OnEnable() override;
  void OnDisable() override;
  engine::Handle<engine::GameObject> fallingGroup;  // parent of the kids spawned into the holes
  std::vector<engine::Handle<SqueezeHole>> holes;   // runtime, by the refresh: active holes, hierarchy order
  bool warnedHoleCount = false;                     // runtime: the count was reported once
  // Runtime: engine::HierarchyEpoch() and enableChanges when holes was found.
  std::uint64_t foundAtHierarchy = 0, foundAtEnables = 0;

  // The holes that are still there, as pointers, in the order of holes. Made again when holes
  // was found again or engine::LinkEpoch() moved (a hole destroyed moves it), so the walks over
  // the wall's holes read no handle.
  const std::vector<SqueezeHole*>& LiveHoles();
  void ForgetLiveHoles() { liveAt_ = 0; }

 private:
  std::vector<SqueezeHole*> live_;
  std::uint64_t liveAt_ = 0;
};

// On each hole object, beside a Slot, a SqueezeAnimationId and a SpriteAnimationPlayer (and
// optionally an IntValue that counts the kids that got out).
class SqueezeHole : public AutoSystemData<SqueezeHole> {
  KESTRUNE_COMPONENT(SqueezeHole, AutoSystemData<SqueezeHole>)

 public:
  static void DescribeFields(engine::FieldSet<SqueezeHole>& f);
  void OnEnable() override;  // both count in SqueezeHoleGroup::enableChanges
  void OnDisable() override;
  std::vector<SpriteAnimationRef> wallToFlatAnim;  // the wobble, by the hole's animation id
  engine::Handle<engine::GameObject> nextCharacter;  // wrapper waiting to enter, or none
  bool autoFlutsch = false;        // the hole's kid pops out by itself
  bool autoFlutschOnDrag = false;  // once one popped out, the following ones pop by themselves
  bool characterIsStuck = false;   // runtime, per frame
  engine::Handle<SqueezeHoleGroup> group;  // runtime, set each frame
  bool wobble = false;                     // runtime: a wobble is requested
  bool noCollision = false;
  mutable SqueezeOccupantLinks occupantLinks;  // runtime: read through squeeze::OccupantOf

  Slot& holeSlot() const;  // throws when the hole's object has none

 private:
  // The Slot found beside the hole, kept with engine::LinkEpoch() (a component added or gone
  // moves it).
  mutable Slot* slot_ = nullptr;
  mutable std::uint64_t slotFoundAt_ = 0;
};

// On the wall object: stuck holes close, and as many closed ones open again.
class SqueezeHoleCloseWhenStuck : public AutoSystemData<SqueezeHoleCloseWhenStuck> {
  KESTRUNE_COMPONENT(SqueezeHoleCloseWhenStuck, AutoSystemData<SqueezeHoleCloseWhenStuck>)

 public:
  static void DescribeFields(engine::FieldSet<SqueezeHoleCloseWhenStuck>& f);
  bool openOtherHoles = false;
  std::vector<SqueezeHole*> openScratch, closedScratch;  // runtime, reused every frame
};

// The wrapper in a hole's slot, or null.
engine::GameObject* SqueezeHoleContent(const SqueezeHole& hole);

// holes := the active SqueezeHole of the wall and its children, each told its group.
class SqueezeHoleGroupFromChildrenSystem_Update : public SimpleSystem<SqueezeHoleGroup> {
 public:
  void OnUpdateInstance(SqueezeHoleGroup& group) override;
};

// An empty slot takes the waiting kid, which may now be grabbed.
class SqueezeHoleEnterNextSystem_Update : public SimpleSystem<SqueezeHole> {
 public:
  void OnUpdateInstance(SqueezeHole& hole) override;
};

// characterIsStuck: the kid in the slot has been out and is back in.
class SqueezeHoleBlockedSystem_Update : public SimpleSystem<SqueezeHole> {
 public:
  void OnUpdateInstance(SqueezeHole& hole) override;
};

// Closes every stuck hole; with openOtherHoles as many holes closed before open again.
class SqueezeHoleGroupOpenHolesSystem_Update : public SimpleSystem<SqueezeHoleCloseWhenStuck> {
 public:
  void OnUpdateInstance(SqueezeHoleCloseWhenStuck& close) override;
};

// A kid that became a ragdoll leaves its slot: wobble, count, and maybe auto mode.
class SqueezeHoleLeaveSystem_Update : public SimpleSystem<SqueezeHole> {
 public:
  void OnUpdateInstance(SqueezeHole& hole) override;
};

// Plays the requested wobble at the hole's animation id.
class SqueezeHoleAnimationSystem_Update : public SimpleSystem<SqueezeHole> {
 public:
  void OnUpdateInstance(SqueezeHole& hole) override;
};

// Late in the frame: the kid of a closed hole (or its waiting one) goes, unless it is out.
class SqueezeHoleDestroyBlockedSystem_Update : public SimpleSystem<SqueezeHole> {
 public:
  void OnUpdateInstance(SqueezeHole& hole) override;
};

}  // namespace kestrune

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A place that holds at most one object. Write its content through SlotUtils: it notes which
// hand-out of a pooled object the slot holds, so an object returned to its pool reads as gone,
// and so does the same object handed out again for another place.
class Slot : public AutoSystemData<Slot> {
  KESTRUNE_COMPONENT(Slot, AutoSystemData<Slot>)

 public:
  static void DescribeFields(engine::FieldSet<Slot>& f);
  engine::Handle<engine::GameObject> content;
  float timeSinceLastActivity = 0;  // s; 0 while filled, time since it became empty otherwise
  bool isOpen = true;               // a closed slot is never refilled

  std::uint32_t contentHandOut = 0;  // runtime: content's hand-out count when it was put here
};

// The slots below a group object, in search order; found again each time the group is enabled.
class SlotGroup : public AutoSystemData<SlotGroup> {
  KESTRUNE_COMPONENT(SlotGroup, AutoSystemData<SlotGroup>)

 public:
  static void DescribeFields(engine::FieldSet<SlotGroup>&) {}
  std::vector<engine::Handle<Slot>> spawnSlots;  // runtime
};

struct SlotUtils {
  // What the slot holds: null when it holds nothing, when its object was destroyed, returned to
  // its pool, or handed out again since it was put here.
  static engine::GameObject* Content(const Slot& slot);
  static bool IsEmpty(const Slot& slot) { return Content(slot) == nullptr; }
  // Puts object (null empties the slot) into the slot.
  static void SetContent(Slot& slot, engine::GameObject* object);
};

struct SlotGroupUtils {
  // Empties the first slot of the group, in list order, that holds obj; nothing when none does.
  static void RemoveFromSlot(SlotGroup& group, const engine::GameObject& obj);
};

// On each enable of a SlotGroup: spawnSlots becomes every Slot on the group's object and its
// active descendants, depth first, the group's own object first. A group that finds none is an
// authoring error.
class FillSlotGroupOnEnableSystem : public ReactiveEnableSystem<SlotGroup> {
 public:
  void OnEnable(SlotGroup& group) override;
};

// Every frame after the spawners: a filled slot reads 0, an empty one adds the frame's time. A
// content that has gone (destroyed, pooled, reused) is cleared here.
class SpawnSlotActivitySystem : public SimpleSystem<Slot> {
 public:
  void OnUpdateInstance(Slot& slot) override;
};

}  // namespace kestrune

#include "engine/core/objects/object.h"

#include <vector>

#include "engine/core/objects/append.h"
#include "engine/core/objects/kept.h"
#include "engine/core/objects/link_epoch.h"
#include "engine/core/objects/type_id.h"

namespace kestrune::engine {

namespace detail {
TypeId NextTypeId() {
  static TypeId next = 0;
  return ++next;
}
}  // namespace detail

namespace {
using ObjectTable::Slot;
constinit Kept<std::vector<Slot>> g_slots;
constinit Kept<std::vector<std::uint32_t>> g_freeSlots;
constinit Kept<std::vector<std::uint64_t>> g_idsByIndex;
std::vector<Slot>& Slots() { return g_slots.value; }
std::vector<std::uint32_t>& FreeSlots() { return g_freeSlots.value; }
std::vector<std::uint64_t>& IdsByIndex() { return g_idsByIndex.value; }
std::size_t g_live = 0;
constinit Kept<std::vector<std::unique_ptr<Object>>> g_graveyard;
std::vector<std::unique_ptr<Object>>& Graveyard() { return g_graveyard.value; }
}  // namespace

namespace {
// A slot at the end of the table, which grows; kept out of the constructor, whose usual path
// (a freed slot taken again) then needs no room for the growth.
[[gnu::noinline]] std::uint32_t NewSlot() {
  auto& slots = Slots();
  slots.push_back({});
  ObjectTable::detail::slots = slots.data();  // the storage may have moved
  ObjectTable::detail::slotCount = static_cast<std::uint32_t>(slots.size());
  return static_cast<std::uint32_t>(slots.size() - 1);
}
}  // namespace

Object::Object() {
  auto& free = FreeSlots();
  if (free.empty()) {
    slot_ = NewSlot();
  } else {
    slot_ = free.back();
    free.pop_back();
  }
  Slot& slot = ObjectTable::detail::slots[slot_];
  slot.object = this;
  generation_ = slot.generation;
  ++g_live;
}

void Object::FreeSlot() {
  alive_ = false;
  BumpLinkEpoch();
  Slot& slot = ObjectTable::detail::slots[slot_];
  if (slot.objectIndex != ObjectTable::kNoObjectIndex) {
    IdsByIndex()[slot.objectIndex] = ObjectTable::detail::kNoId;
    slot.objectIndex = ObjectTable::kNoObjectIndex;
  }
  slot.object = nullptr;
  ++slot.generation;
  Append(FreeSlots(), slot_);
  --g_live;
}

namespace {
// Kept out of SetObjectIndex, whose usual path (an index the table has) then needs no room for it.
[[gnu::noinline]] void GrowIdsByIndex(std::uint32_t index) {
  auto& ids = IdsByIndex();
  ids.resize(index + 1, ObjectTable::detail::kNoId);
  ObjectTable::detail::idsByIndex = ids.data();  // the storage may have moved
}
}  // namespace

void ObjectTable::SetObjectIndex(std::uint32_t slot, std::uint32_t index) {
  if (index >= IdsByIndex().size()) GrowIdsByIndex(index);
  Slot& s = detail::slots[slot];
  s.objectIndex = index;
  detail::idsByIndex[index] = s.object->instanceId();
}

std::size_t ObjectTable::LiveCount() { return g_live; }

void BuryObject(std::unique_ptr<Object> object) { Append(Graveyard(), std::move(object)); }

void FreeGraveyard() {
  // Freeing an object can bury more (its children); take the list in rounds, swapping with a
  // second list so both keep their storage from frame to frame.
  static auto& freeing = *new std::vector<std::unique_ptr<Object>>;
  auto& graveyard = Graveyard();
  while (!graveyard.empty()) {
    freeing.swap(graveyard);
    freeing.clear();
  }
}

}  // namespace kestrune::engine

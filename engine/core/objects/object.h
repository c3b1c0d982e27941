#pragma once

#include <cstdint>
#include <memory>

namespace kestrune::engine {

// Base of everything a handle can point at: scene objects and components. Each one holds a slot
// in the object table; destroying it frees the slot, so handles to it read as none from then on.
class Object {
 public:
  Object();
  virtual ~Object() { MarkDestroyed(); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return generation_; }
  // False once the object was destroyed (its memory may still be held until the end of the frame).
  bool alive() const { return alive_; }
  // Unique over the whole run (a reused slot comes with a new generation); lists of objects
  // are sorted by it.
  std::uint64_t instanceId() const { return (static_cast<std::uint64_t>(generation_) << 32) | slot_; }

 // Frees the slot; the engine calls it when the object is destroyed, before its memory is
  // released (a second call does nothing). Game code destroys through Destroy and
  // DestroyImmediate instead.
  void MarkDestroyed() {
    if (alive_) FreeSlot();
  }

 private:
  void FreeSlot();

  std::uint32_t slot_;
  std::uint32_t generation_;
  bool alive_ = true;
};

namespace ObjectTable {
// The index of no scene object, for a slot that holds a component or nothing.
inline constexpr std::uint32_t kNoObjectIndex = UINT32_MAX;
// One entry per slot ever handed out: the live object in it and the generation a handle to it
// carries. The generation goes up when the object is destroyed, so older handles miss.
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
  // For a scene object, its index(), so destroying it also clears its entry by index.
  std::uint32_t objectIndex = kNoObjectIndex;
};
namespace detail {
// The table's storage, set by the table each time it grows. Plain globals (constant-initialised,
// so no guard) keep a lookup down to a few inlined loads.
inline Slot* slots = nullptr;
inline std::uint32_t slotCount = 0;
// An entry of idsByIndex that no handle matches: no slot number comes near UINT32_MAX.
inline constexpr std::uint64_t kNoId = UINT64_MAX;
// By scene object index: the instanceId of the live object holding it, kNoId while it is free or
// its object was destroyed. Object handles carry the index and check their id here, 8 bytes per
// object in index order, instead of a slot among the slots of every component. The table only
// grows and starts with one entry, so every index a handle carries (0 for an unset one) is in it
// and the check needs no bounds test.
inline std::uint64_t noIds[1] = {kNoId};
inline std::uint64_t* idsByIndex = noIds;
}  // namespace detail

// The live object in a slot of this generation, or null.
inline Object* Lookup(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= detail::slotCount) return nullptr;
  const Slot& s = detail::slots[slot];
  return s.generation == generation ? s.object : nullptr;
}
// True while the scene object index holds the live object of this instanceId. The index must be
// one a scene object had (or 0).
inline bool HoldsIndex(std::uint32_t index, std::uint64_t instanceId) {
  return detail::idsByIndex[index] == instanceId;
}
// Records a scene object's index for its slot; the object calls it when it takes the index.
// Destroying the object clears the entry.
void SetObjectIndex(std::uint32_t slot, std::uint32_t index);
// How many objects are alive; used by tests to see that nothing leaks.
std::size_t LiveCount();
}  // namespace ObjectTable

// Destroyed objects are kept until the end of the frame, so a registry walk that still lists one
// reads valid memory. FreeGraveyard releases them; the player loop calls it at the end of a frame.
void BuryObject(std::unique_ptr<Object> object);
void FreeGraveyard();

}  // namespace kestrune::engine

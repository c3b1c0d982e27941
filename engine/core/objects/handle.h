#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/objects/component_index.h"
#include "engine/core/objects/object.h"

namespace kestrune::engine {

// Thrown when code follows a reference that is none or whose target was destroyed.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GameObject;

namespace detail {
struct NoObjectIndex {};
// What a handle carries beside its target's id: an object handle also keeps the scene object's
// index, so it is checked and followed through dense tables by index (ObjectTable::HoldsIndex)
// rather than through the slot table that every component shares.
template <class T>
using HandleObjectIndex = std::conditional_t<std::is_same_v<T, GameObject>, std::uint32_t, NoObjectIndex>;
}  // namespace detail

// A reference that outlives a call: it reads as none once its target is destroyed.
template <class T>
class Handle {
  static constexpr bool kByIndex = std::is_same_v<T, GameObject>;

 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target && target->alive()) {
      slot_ = target->slot();
      generation_ = target->generation();
      if constexpr (kByIndex) index_ = target->index();
    }
  }

  T* get() const {
    if constexpr (kByIndex) {
      return ObjectTable::HoldsIndex(index_, instanceId()) ? ObjectIndices::detail::objects[index_] : nullptr;
    } else {
      if (generation_ == 0) return nullptr;
      return static_cast<T*>(ObjectTable::Lookup(slot_, generation_));
    }
  }
  explicit operator bool() const { return get() != nullptr; }
  // Follows the reference; throws MissingReferenceError when it is none.
  T& ref() const {
    T* target = get();
    if (!target) throw MissingReferenceError("The referenced object is missing or was destroyed");
    return *target;
  }
  T* operator->() const { return &ref(); }

  // For an object handle: what get()->GetComponent<U>() gives (null when the handle is none),
  // found by the object's index without reading the object.
  template <class U>
    requires kByIndex
  U* GetComponent() const {
    static_assert(!std::is_same_v<U, Component>, "fetch a concrete component type");
    if (!ObjectTable::HoldsIndex(index_, instanceId())) return nullptr;
    return static_cast<U*>(ComponentIndexOf<U>().Get(index_));
  }

  // The target's instanceId, kept after it is destroyed; 0 for a handle that was never set.
  std::uint64_t instanceId() const { return (static_cast<std::uint64_t>(generation_) << 32) | slot_; }

  bool operator==(const Handle& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }
  // Two handles that both read as none compare equal to nullptr.
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;  // 0: never set
  // An object handle's scene object index (0 while unset: its id, 0, matches no entry); nothing
  // for other handles.
  [[no_unique_address]] detail::HandleObjectIndex<T> index_{};
};
// Handles sit in many components and lists: the index adds four bytes to object handles only.
static_assert(sizeof(Handle<Object>) == 8 && sizeof(Handle<GameObject>) == 12);

}  // namespace kestrune::engine

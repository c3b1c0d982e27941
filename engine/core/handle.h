#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/component_index.h"
#include "engine/core/object.h"

namespace kestrune::engine {

// Thrown when code follows a reference that is none or whose target was destroyed.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GameObject;

// A reference that outlives a call: it reads as none once its target is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target && target->alive()) {
      slot_ = target->slot();
      generation_ = target->generation();
    }
  }

  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(ObjectTable::Lookup(slot_, generation_));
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
  // found through the handle's slot, which keeps the object's index, without reading the object.
  template <class U>
    requires std::is_same_v<T, GameObject>
  U* GetComponent() const {
    static_assert(!std::is_same_v<U, Component>, "fetch a concrete component type");
    if (generation_ == 0) return nullptr;
    const ObjectTable::Slot* slot = ObjectTable::Find(slot_, generation_);
    return slot ? static_cast<U*>(ComponentIndexOf<U>().Get(slot->objectIndex)) : nullptr;
  }

  // The target's instanceId, kept after it is destroyed; 0 for a handle that was never set.
  std::uint64_t instanceId() const { return (static_cast<std::uint64_t>(generation_) << 32) | slot_; }

  bool operator==(const Handle& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }
  // Two handles that both read as none compare equal to nullptr.
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;  // 0: never set
};

}  // namespace kestrune::engine

#pragma once

#include <vector>

#include "engine/core/objects/game_object.h"
#include "engine/core/objects/handle.h"
#include "engine/core/objects/link_epoch.h"
#include "framework/instantiation/instantiator.h"

namespace kestrune {

// The objects an instantiator has out. Adding, removing and finding are O(1) and allocate
// nothing once the list has reached its working size: each object's InstantiatorReference keeps
// its position, and a removal moves the last entry into the gap, so the order is not kept.
// Entries of objects destroyed since read as null.
class InstanceList {
 public:
  void Add(engine::GameObject& object, InstantiatorReference& reference) {
    reference.listPosition = static_cast<int>(items_.size());
    ++reference.handOuts;
    engine::BumpLinkEpoch();
    items_.push_back({&object, &reference});
  }
  // False when the object is not in this list.
  bool Remove(InstantiatorReference& reference) {
    if (!Contains(reference)) return false;
    RemoveAt(static_cast<std::size_t>(reference.listPosition));
    return true;
  }
  void RemoveAt(std::size_t position) {
    engine::BumpLinkEpoch();
    if (InstantiatorReference* leaving = items_[position].reference.get()) leaving->listPosition = -1;
    if (position + 1 != items_.size()) {
      items_[position] = items_.back();
      if (InstantiatorReference* moved = items_[position].reference.get())
        moved->listPosition = static_cast<int>(position);
    }
    items_.pop_back();
  }
  bool Contains(const InstantiatorReference& reference) const {
    const int p = reference.listPosition;
    return p >= 0 && static_cast<std::size_t>(p) < items_.size() &&
           items_[static_cast<std::size_t>(p)].reference.get() == &reference;
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const engine::Handle<engine::GameObject>& operator[](std::size_t position) const { return items_[position].object; }

 private:
  struct Item {
    engine::Handle<engine::GameObject> object;
    engine::Handle<InstantiatorReference> reference;
  };
  std::vector<Item> items_;
};

}  // namespace kestrune

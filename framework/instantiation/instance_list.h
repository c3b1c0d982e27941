#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace kestrune {

// The objects an instantiator has out, by handle. Adding, removing and finding are O(1):
// each entry's position is kept by instance id, and a removal moves the last entry into the
// gap, so the order is not kept. Entries of objects destroyed since read as null.
class InstanceList {
 public:
  void Add(engine::GameObject& object) {
    index_[object.instanceId()] = items_.size();
    items_.emplace_back(&object);
  }
  // False when the id is not in the list.
  bool Remove(std::uint64_t instanceId) {
    auto it = index_.find(instanceId);
    if (it == index_.end()) return false;
    RemoveAt(it->second);
    return true;
  }
  void RemoveAt(std::size_t position) {
    const std::uint64_t removed = items_[position].instanceId();
    if (position + 1 != items_.size()) {
      items_[position] = items_.back();
      index_[items_[position].instanceId()] = position;
    }
    items_.pop_back();
    index_.erase(removed);
  }
  bool Contains(const engine::GameObject& object) const { return index_.contains(object.instanceId()); }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const engine::Handle<engine::GameObject>& operator[](std::size_t position) const { return items_[position]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<engine::Handle<engine::GameObject>> items_;
  std::unordered_map<std::uint64_t, std::size_t> index_;
};

}  // namespace kestrune

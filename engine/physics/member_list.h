#pragma once

#include <cstddef>
#include <vector>

namespace kestrune::engine {

// Where a physics component stands in the world's list of its kind: -1 while it is not in it.
struct MemberSlot {
  int index = -1;
  bool joined() const { return index >= 0; }
};

// The world's list of the components of one kind that are enabled. Each member keeps its index
// in its `slot_` (a MemberSlot), so joining and leaving are O(1): the last member fills the gap.
template <class T>
class MemberList {
 public:
  // False when the member was in the list already.
  bool Add(T& member) {
    if (member.slot_.joined()) return false;
    member.slot_.index = static_cast<int>(items_.size());
    items_.push_back(&member);
    return true;
  }
  // False when the member was not in the list.
  bool Remove(T& member) {
    const int i = member.slot_.index;
    if (i < 0) return false;
    T* last = items_.back();
    items_[static_cast<std::size_t>(i)] = last;
    last->slot_.index = i;
    items_.pop_back();
    member.slot_.index = -1;
    return true;
  }

  std::size_t size() const { return items_.size(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T*> items_;
};

}  // namespace kestrune::engine

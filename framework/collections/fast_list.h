#pragma once

#include <fmt/format.h>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/system/describe.h"

namespace kestrune {

// Growable array that trades order for speed: appending is amortised constant time, removal
// moves the last element into the gap, clearing keeps the storage. Once a list has reached its
// working size it allocates nothing more.
template <class T>
class FastList {
 public:
  // capacity must be at least 1, since growth doubles it.
  explicit FastList(int capacity = 16) : objects_(capacity < 1 ? 1 : capacity) {}

  int Count() const { return count_; }
  // Raising the count past the capacity grows the storage to exactly that many slots; lowering
  // it leaves the slots as they are.
  void SetCount(int value) {
    if (value < 0) throw std::out_of_range("A list count can't be negative");
    if (static_cast<std::size_t>(value) > objects_.size()) objects_.resize(value);
    count_ = value;
  }
  int Capacity() const { return static_cast<int>(objects_.size()); }

  void Add(const T& obj) {
    if (count_ == Capacity()) objects_.resize(2 * static_cast<std::size_t>(count_));
    objects_[count_++] = obj;
  }

  void RemoveAt(int id) {
    if (id < 0 || id >= count_)
      throw std::out_of_range(fmt::format("Index {} is out of range of a list of {}", id, count_));
    objects_[id] = objects_[count_ - 1];
    objects_[count_ - 1] = T{};
    --count_;
  }

  // Removes the first element equal to obj; throws std::out_of_range when there is none.
  void Remove(const T& obj) {
    int id = IndexOf(obj);
    if (id < 0) throw std::out_of_range(fmt::format("Can't remove '{}', object is not found in list", Describe(obj)));
    RemoveAt(id);
  }

  int IndexOf(const T& obj) const {
    for (int i = 0; i < count_; ++i)
      if (objects_[i] == obj) return i;
    return -1;
  }
  bool Contains(const T& obj) const { return IndexOf(obj) >= 0; }

  // Slots from Count() up to the capacity can be read (they hold defaults or stale values);
  // beyond the capacity is an error.
  const T& operator[](int id) const { return objects_[Checked(id)]; }
  T& operator[](int id) { return objects_[Checked(id)]; }

  void ClearWithoutCleanup() { count_ = 0; }

  T* begin() { return objects_.data(); }
  T* end() { return objects_.data() + count_; }
  const T* begin() const { return objects_.data(); }
  const T* end() const { return objects_.data() + count_; }

 private:
  std::size_t Checked(int id) const {
    if (id < 0 || id >= Capacity())
      throw std::out_of_range(fmt::format("Index {} is out of range of a list with capacity {}", id, Capacity()));
    return static_cast<std::size_t>(id);
  }

  std::vector<T> objects_;
  int count_ = 0;
};

}  // namespace kestrune

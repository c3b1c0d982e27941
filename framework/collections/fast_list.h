#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kestrune {

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// The errors of FastList, formatted out of line so the header needs neither fmt nor the object
// model.
namespace FastListErrors {
[[noreturn]] void NegativeCount();
[[noreturn]] void IndexOutOfCount(int id, int count);
[[noreturn]] void IndexOutOfCapacity(int id, int capacity);
[[noreturn]] void NotFound(const std::string& described);

// The text of an element in a message: components by name and type, objects by name, numbers,
// characters, truth values and text as fmt writes them, anything else as "value".
std::string Describe(const engine::Component* component);
std::string Describe(const engine::GameObject* object);
std::string Describe(bool value);
std::string Describe(char value);
std::string Describe(long long value);
std::string Describe(unsigned long long value);
std::string Describe(float value);
std::string Describe(double value);
std::string Describe(long double value);
std::string Describe(std::string_view text);

template <class T>
std::string DescribeElement(const T& value) {
  using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
  // GameObject first: it may be incomplete here, and is_base_of needs a complete class.
  if constexpr (std::is_pointer_v<T> && std::is_same_v<Pointee, engine::GameObject>) {
    return Describe(static_cast<const engine::GameObject*>(value));
  } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<engine::Component, Pointee>) {
    return Describe(static_cast<const engine::Component*>(value));
  } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char> || std::is_floating_point_v<T>) {
    return Describe(value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, wchar_t>) {
    return Describe(static_cast<long long>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, wchar_t> &&
                       !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
                       !std::is_same_v<T, char32_t>) {
    return Describe(static_cast<unsigned long long>(value));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return Describe(std::string_view(value));
  } else {
    return "value";
  }
}
}  // namespace FastListErrors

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
    if (value < 0) FastListErrors::NegativeCount();
    if (static_cast<std::size_t>(value) > objects_.size()) objects_.resize(value);
    count_ = value;
  }
  int Capacity() const { return static_cast<int>(objects_.size()); }

  void Add(const T& obj) {
    if (count_ == Capacity()) objects_.resize(2 * static_cast<std::size_t>(count_));
    objects_[count_++] = obj;
  }

  void RemoveAt(int id) {
    if (id < 0 || id >= count_) FastListErrors::IndexOutOfCount(id, count_);
    objects_[id] = objects_[count_ - 1];
    objects_[count_ - 1] = T{};
    --count_;
  }

  // Removes the first element equal to obj; throws std::out_of_range when there is none.
  void Remove(const T& obj) {
    int id = IndexOf(obj);
    if (id < 0) FastListErrors::NotFound(FastListErrors::DescribeElement(obj));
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
    if (id < 0 || id >= Capacity()) FastListErrors::IndexOutOfCapacity(id, Capacity());
    return static_cast<std::size_t>(id);
  }

  std::vector<T> objects_;
  int count_ = 0;
};

}  // namespace kestrune

#pragma once

#include <stdexcept>
#include <vector>

namespace kestrune {

// A fixed-capacity history of recent values, newest at index 0. Adding moves every slot up by
// one, which suits the small capacities in use (8 to 120).
template <class T>
class ValueHistory {
 public:
  explicit ValueHistory(int capacity) : values(static_cast<std::size_t>(capacity > 0 ? capacity : 0)) {}

  int capacity() const { return static_cast<int>(values.size()); }

  void Add(const T& value) {
    if (values.empty()) return;
    for (std::size_t i = values.size() - 1; i > 0; --i) values[i] = values[i - 1];
    values[0] = value;
    if (valueCount < capacity()) ++valueCount;
  }
  // Forgets the values; the array keeps its contents.
  void Clear() { valueCount = 0; }
  const T& GetValue(int id) const {
    if (id < 0 || id >= valueCount) throw std::out_of_range("ValueHistory index out of range");
    return values[static_cast<std::size_t>(id)];
  }
  T GetAvg() const {
    T sum{};
    for (int i = 0; i < valueCount; ++i) sum += values[static_cast<std::size_t>(i)];
    return valueCount > 0 ? sum / static_cast<float>(valueCount) : T{};
  }

  std::vector<T> values;
  int valueCount = 0;
};

}  // namespace kestrune

#pragma once

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// The newest `capacity` values, newest at index 0. Adding moves the whole array by one slot,
// which suits the small capacities in use (8, 40).
template <class T>
class ValueHistory {
 public:
  explicit ValueHistory(int capacity) : values(static_cast<std::size_t>(capacity < 0 ? 0 : capacity)) {}
  int capacity() const { return static_cast<int>(values.size()); }

  std::vector<T> values;
  int valueCount = 0;
};

struct ValueHistoryUtils {
  template <class T>
  static void Add(ValueHistory<T>& history, const T& value) {
    const int capacity = history.capacity();
    if (capacity < 1) throw std::out_of_range("A value history needs a capacity of at least 1");
    for (int i = capacity - 1; i >= 1; --i) history.values[i] = history.values[i - 1];
    history.values[0] = value;
    if (history.valueCount < capacity) ++history.valueCount;
  }

  // The array keeps its contents.
  template <class T>
  static void Clear(ValueHistory<T>& history) {
    history.valueCount = 0;
  }

  template <class T>
  static const T& GetValue(const ValueHistory<T>& history, int id) {
    if (id < 0 || id >= history.valueCount) ThrowOutOfRange(id, history.valueCount);
    return history.values[static_cast<std::size_t>(id)];
  }

  // NaN for an empty history (0 / 0).
  static float GetAvg(const ValueHistory<float>& history);

  // Oldest to newest, each written with an fmt format of one placeholder ("{0:.0f}"), joined
  // by ", ". A 2D vector is written "(x, y)" with the format applied to each part. A format
  // that fmt can't use throws std::invalid_argument.
  static std::string GetCommaSeperatedString(const ValueHistory<float>& history, std::string_view format);
  static std::string GetCommaSeperatedString(const ValueHistory<glm::vec2>& history, std::string_view format);

  // Out of line, so that data components holding a history need no formatting library.
  [[noreturn]] static void ThrowOutOfRange(int id, int valueCount);
};

struct ValueHistoryUtils_Float {
  // Sum of the newest min(valueCount, maxCount) values.
  static float GetCumulative(const ValueHistory<float>& history, int maxCount);
};

struct ValueHistoryUtils_Vector2 {
  // The largest length among the newest min(valueCount, maxCount) vectors; 0 when none.
  static float GetMaxMagnitude(const ValueHistory<glm::vec2>& history, int maxCount);
  // Slot 0 minus slot min(valueCount - 1, maxCount): the movement over the last maxCount
  // additions; zero when empty.
  static glm::vec2 GetOffset(const ValueHistory<glm::vec2>& history, int maxCount);
};

}  // namespace kestrune

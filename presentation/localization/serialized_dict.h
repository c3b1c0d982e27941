#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

namespace kestrune {

// A dictionary stored as two parallel lists: the i-th key belongs to the i-th value.
template <class K, class V>
struct SerializedDict {
  std::vector<K> keys;
  std::vector<V> values;
  // The run-time form; ordered, so saving enumerates it the same way on every run.
  std::map<K, V, std::less<>> dictionary;

  // Rebuilds the dictionary from the pairs up to the shorter list's length, in list order;
  // surplus entries of the longer list are ignored. A key met again keeps its first value and is
  // handed to onDuplicate with its list index.
  template <class OnDuplicate>
  void AfterLoad(OnDuplicate&& onDuplicate) {
    dictionary.clear();
    const std::size_t n = keys.size() < values.size() ? keys.size() : values.size();
    for (std::size_t i = 0; i < n; ++i)
      if (!dictionary.emplace(keys[i], values[i]).second) onDuplicate(keys[i], i);
  }

  // Refills both lists from the dictionary.
  void BeforeSave() {
    keys.clear();
    values.clear();
    for (const auto& [key, value] : dictionary) {
      keys.push_back(key);
      values.push_back(value);
    }
  }
};

}  // namespace kestrune

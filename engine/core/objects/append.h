#pragma once

#include <vector>

namespace kestrune::engine {

// Appends to a list of the object model whose storage nearly always has room. The growth is a
// call of its own, so the usual path of the caller (made once per object, component or slot)
// saves no registers for it.
template <class T>
[[gnu::noinline]] void AppendGrowing(std::vector<T>& list, T value) {
  list.push_back(std::move(value));
}
template <class T>
inline void Append(std::vector<T>& list, T value) {
  if (list.size() == list.capacity()) return AppendGrowing(list, std::move(value));
  list.push_back(std::move(value));
}

}  // namespace kestrune::engine

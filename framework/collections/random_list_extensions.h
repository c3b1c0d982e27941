#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include "engine/platform/random.h"

namespace kestrune {

// Random picks from lists with the engine's shared random integer.
struct RandomListExtensions {
  // None (a default T) for an empty list.
  template <class T>
  static T GetRandomItem(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

  // A random element other than excludedItem, uniform over the others. When excludedItem is not
  // in the list, uniform over all elements; with no excludedItem (nullopt), GetRandomItem. The
  // exclusion is explicit so that a default value (0, "", null) can be excluded like any other.
  template <class T>
  static T GetRandomItemExclude(const std::vector<T>& list, const std::optional<std::type_identity_t<T>>& excluded) {
    if (!excluded) return GetRandomItem(list);
    if (list.empty()) return T{};
    const T& excludedItem = *excluded;
    const int count = static_cast<int>(list.size());
    bool present = false;
    for (const T& item : list) present = present || item == excludedItem;
    if (!present) return GetRandomItem(list);
    // Draw among all but the last slot; a draw of the excluded one moves to the last slot, so
    // each other element keeps the same chance.
    int index = count > 1 ? engine::Random::Range(0, count - 1) : 0;
    if (list[static_cast<std::size_t>(index)] == excludedItem) index = count - 1;
    const T& pick = list[static_cast<std::size_t>(index)];
    return pick == excludedItem ? T{} : pick;
  }
};

}  // namespace kestrune

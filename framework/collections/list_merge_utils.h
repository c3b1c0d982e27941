#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/objects/handle.h"

namespace kestrune {

// Merges of object lists by instance id. Lists hold handles, so an object destroyed since a
// list was taken still sorts by its id; it reads as none.
template <class T>
struct ListMergeUtils {
  struct InstanceIdComparer {
    bool operator()(const engine::Handle<T>& a, const engine::Handle<T>& b) const {
      return a.instanceId() < b.instanceId();
    }
  };
  static inline const InstanceIdComparer comparer{};

  // outList: each distinct object of inList once, in instance-id order; inList ends sorted.
  static void KeepUniqueItems(std::vector<engine::Handle<T>>& inList, std::vector<engine::Handle<T>>& outList) {
    outList.clear();
    std::sort(inList.begin(), inList.end(), comparer);
    for (std::size_t i = 0; i < inList.size(); ++i)
      if (i == 0 || !(inList[i] == inList[i - 1])) outList.push_back(inList[i]);
  }

  // addedList: objects only in newList; removedList: objects only in oldList; both in id order.
  // An object destroyed meanwhile is not reported as added; one that was in oldList is
  // reported as removed (its handle reads as none), so every enter gets its leave.
  static void ExtractAddedAndRemoved(std::vector<engine::Handle<T>>& newList, std::vector<engine::Handle<T>>& oldList,
                                     std::vector<engine::Handle<T>>& addedList,
                                     std::vector<engine::Handle<T>>& removedList) {
    std::sort(newList.begin(), newList.end(), comparer);
    std::sort(oldList.begin(), oldList.end(), comparer);
    addedList.clear();
    removedList.clear();
    std::size_t i = 0, j = 0;
    while (i < newList.size() || j < oldList.size()) {
      const bool hasA = i < newList.size(), hasB = j < oldList.size();
      if (hasA && hasB && newList[i] == oldList[j]) {
        ++i;
        ++j;
      } else if (!hasA || (hasB && newList[i].instanceId() >= oldList[j].instanceId())) {
        removedList.push_back(oldList[j++]);
      } else {
        if (newList[i]) addedList.push_back(newList[i]);
        ++i;
      }
    }
  }
};

}  // namespace kestrune

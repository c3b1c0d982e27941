#pragma once

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/random.h"
#include "framework/collections/random_list_extensions.h"

namespace kestrune {

// List operations that allocate nothing once the lists have grown to their working size. They
// walk by index; GetRandom reuses one scratch list per element type. Main thread only, and not
// from inside a predicate of the same operation.
struct IListExtensions {
  template <class T, class P>
  static bool Any(const std::vector<T>& list, P&& predicate) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (predicate(list[i])) return true;
    return false;
  }

  template <class T, class P>
  static bool All(const std::vector<T>& list, P&& predicate) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!predicate(list[i])) return false;
    return true;
  }

  template <class T, class P>
  static int TrueCount(const std::vector<T>& list, P&& predicate) {
    int count = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (predicate(list[i])) ++count;
    return count;
  }

  // A random one of the matching elements, or none (a default T) when nothing matches. For
  // lists of references (pointers, handles).
  template <class T, class P>
  static T GetRandom(const std::vector<T>& list, P&& predicate) {
    std::vector<T>& matching = tempList<T>();
    matching.clear();
    for (std::size_t i = 0; i < list.size(); ++i)
      if (predicate(list[i])) matching.push_back(list[i]);
    T pick = RandomListExtensions::GetRandomItem(matching);
    matching.clear();
    return pick;
  }

  // Drops elements from the end or appends default values (none, 0); a negative size empties it.
  template <class T>
  static void Resize(std::vector<T>& list, int size) {
    list.resize(static_cast<std::size_t>(size < 0 ? 0 : size));
  }

  template <class T>
  static void RemoveBySwap(std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
      IndexOutOfRange(index, list.size());
    list[static_cast<std::size_t>(index)] = std::move(list.back());
    list.pop_back();
  }

  // The item must be in the list; removes its first occurrence. (For lists of integers, where
  // an item reads as an index, call RemoveBySwapItem.)
  template <class T>
    requires(!std::is_convertible_v<T, int>)
  static void RemoveBySwap(std::vector<T>& list, const T& item) {
    RemoveBySwapItem(list, item);
  }
  template <class T>
  static void RemoveBySwapItem(std::vector<T>& list, const T& item) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] == item) return RemoveBySwap(list, static_cast<int>(i));
    throw std::out_of_range("Can't remove an item that is not in the list");
  }

  template <class T>
  static void AddRangeNonAlloc(std::vector<T>& list, const std::vector<T>& otherList) {
    // Index walk over a size taken first: appending a list to itself doubles it.
    const std::size_t count = otherList.size();
    for (std::size_t i = 0; i < count; ++i) list.push_back(otherList[i]);
  }

  // Fisher-Yates from the end, on the shuffle generator.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (std::size_t n = list.size(); n > 1; --n) {
      const std::size_t k = static_cast<std::size_t>(rng().Next(static_cast<int>(n)));
      std::swap(list[k], list[n - 1]);
    }
  }

  template <class T>
  static void Swap(std::vector<T>& list, int index1, int index2) {
    const int count = static_cast<int>(list.size());
    if (index1 < 0 || index1 >= count || index2 < 0 || index2 >= count)
      IndicesOutOfRange(index1, index2, count);
    std::swap(list[static_cast<std::size_t>(index1)], list[static_cast<std::size_t>(index2)]);
  }

  // The generator of Shuffle, started from the wall clock on first use; restart it for a
  // repeatable order.
  static engine::Rng& rng();

 private:
  // The errors, formatted out of line so the header needs no fmt.
  [[noreturn]] static void IndexOutOfRange(int index, std::size_t count);
  [[noreturn]] static void IndicesOutOfRange(int index1, int index2, int count);

  template <class T>
  static std::vector<T>& tempList() {
    static std::vector<T> list;
    return list;
  }
};

}  // namespace kestrune

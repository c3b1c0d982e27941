#pragma once

#include <fmt/format.h>
#include <stdexcept>

#include "engine/platform/native_list.h"

namespace kestrune {

// Length changes of the job system's lists (floats, 2D and 3D vectors), done on the main
// thread between jobs.
struct NativeListUtils {
  // Zero values appended when shorter; truncated when longer.
  template <class T>
  static void Resize(engine::NativeList<T>& list, int size) {
    if (size < 0) throw std::out_of_range(fmt::format("Can't resize a list to {} elements", size));
    if (static_cast<int>(list.size()) == size) return;
    list.resize(static_cast<std::size_t>(size), T{});
  }

  // atPos from 0 to the old length; at the old length it appends.
  template <class T>
  static void Insert(engine::NativeList<T>& list, const T& item, int atPos) {
    const int length = static_cast<int>(list.size());
    if (atPos < 0 || atPos > length)
      throw std::out_of_range(fmt::format("Can't insert at {} into a list of {}", atPos, length));
    list.push_back(T{});
    for (int i = length; i > atPos; --i) list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i - 1)];
    list[static_cast<std::size_t>(atPos)] = item;
  }
};

}  // namespace kestrune

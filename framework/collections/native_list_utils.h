#pragma once


#include "engine/platform/native_list.h"

namespace kestrune {

// Length changes of the job system's lists (floats, 2D and 3D vectors), done on the main
// thread between jobs.
struct NativeListUtils {
  // Zero values appended when shorter; truncated when longer.
  template <class T>
  static void Resize(engine::NativeList<T>& list, int size) {
    if (size < 0) NegativeSize(size);
    if (static_cast<int>(list.size()) == size) return;
    list.resize(static_cast<std::size_t>(size), T{});
  }

  // atPos from 0 to the old length; at the old length it appends.
  template <class T>
  static void Insert(engine::NativeList<T>& list, const T& item, int atPos) {
    const int length = static_cast<int>(list.size());
    if (atPos < 0 || atPos > length)
      InsertOutOfRange(atPos, length);
    list.push_back(T{});
    for (int i = length; i > atPos; --i) list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i - 1)];
    list[static_cast<std::size_t>(atPos)] = item;
  }

 private:
  // The errors (std::out_of_range), formatted out of line so the header needs no fmt.
  [[noreturn]] static void NegativeSize(int size);
  [[noreturn]] static void InsertOutOfRange(int atPos, int length);
};

}  // namespace kestrune

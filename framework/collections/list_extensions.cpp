/*
 * Holds the shared random generator and the index errors that the header's templates call.
 */
#include "framework/collections/list_extensions.h"

#include <chrono>
#include <fmt/format.h>
#include <stdexcept>

namespace kestrune {

// Built on the first call from the low 32 bits of the clock count; callers share it by reference,
// so every draw advances the same sequence.
engine::Rng& IListExtensions::rng() {
  static engine::Rng generator(
      static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return generator;
}

void IListExtensions::IndexOutOfRange(int index, std::size_t count) {
  throw std::out_of_range(fmt::format("Index {} is out of range of a list of {}", index, count));
}

void IListExtensions::IndicesOutOfRange(int index1, int index2, int count) {
  throw std::out_of_range(fmt::format("Indices {} and {} are out of range of a list of {}", index1, index2, count));
}

}  // namespace kestrune

#include "framework/collections/list_extensions.h"

#include <chrono>

namespace kestrune {

engine::Rng& IListExtensions::rng() {
  static engine::Rng generator(
      static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return generator;
}

}  // namespace kestrune

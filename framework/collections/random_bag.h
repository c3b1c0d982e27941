#pragma once

#include <stdexcept>
#include <vector>

#include "engine/platform/random.h"
#include "framework/collections/list_extensions.h"

namespace kestrune {

// Draws values in shuffled rounds: between two refills every option comes once, and the first
// draw of a round differs from the last draw of the round before whenever that can be.
template <class T>
class RandomBag {
 public:
  explicit RandomBag(std::vector<T> values) : options(std::move(values)) {}

  T GetNext() {
    if (options.empty()) throw std::runtime_error("Can't get value from empty random bag");
    if (activeBag.empty()) {
      IListExtensions::AddRangeNonAlloc(activeBag, options);
      IListExtensions::Shuffle(activeBag);
      const int count = static_cast<int>(activeBag.size());
      if (count >= 2 && hasLast && activeBag.back() == lastElement)
        std::swap(activeBag.back(), activeBag[static_cast<std::size_t>(engine::Random::Range(0, count - 1))]);
    }
    lastElement = activeBag.back();
    hasLast = true;
    activeBag.pop_back();
    return lastElement;
  }

  std::vector<T> options;
  std::vector<T> activeBag;
  T lastElement{};

 private:
  bool hasLast = false;  // none before the first draw
};

}  // namespace kestrune

#pragma once

namespace kestrune::engine {

// Holds a table of the object model without ever destroying it: objects still held by caches at
// exit use the tables while they go. Constant-initialised (declare it constinit), so reaching
// one costs no first-use guard.
template <class T>
union Kept {
  T value;
  constexpr Kept() : value() {}
  constexpr ~Kept() {}
};

}  // namespace kestrune::engine

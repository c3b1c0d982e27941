#pragma once

#include <cstdint>

namespace kestrune::engine {

// A small process-wide number per C++ type, handed out on first use. Component lookup and the
// system pool compare these instead of names.
using TypeId = std::uint32_t;

namespace detail {
TypeId NextTypeId();
}

template <class T>
TypeId typeIdOf() {
  static const TypeId id = detail::NextTypeId();
  return id;
}

}  // namespace kestrune::engine

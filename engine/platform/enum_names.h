#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace kestrune::engine {

// Names of an enumeration's values, for files and messages. An enumeration that files may name
// specialises this next to its declaration:
//   template <> struct EnumNames<PhysicsUpdateFrequency> {
//     static constexpr std::array<std::pair<std::string_view, PhysicsUpdateFrequency>, 2> values{{...}};
//   };
template <class E>
struct EnumNames;

template <class E>
bool EnumFromName(std::string_view name, E& out) {
  for (const auto& [n, v] : EnumNames<E>::values)
    if (n == name) {
      out = v;
      return true;
    }
  return false;
}

template <class E>
std::string_view EnumName(E value) {
  for (const auto& [n, v] : EnumNames<E>::values)
    if (v == value) return n;
  return "?";
}

template <class E>
std::string EnumNameList() {
  std::string out;
  for (const auto& [n, v] : EnumNames<E>::values) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace kestrune::engine

#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/platform/enum_names.h"

namespace kestrune {

// How a character that falls into a hole takes the player's input: Release lets it drop,
// Slowdown holds it back.
enum class CharacterFallingInHoleMode { Release = 0, Slowdown = 1 };

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::CharacterFallingInHoleMode> {
  using E = kestrune::CharacterFallingInHoleMode;
  static constexpr std::array<std::pair<std::string_view, E>, 2> values{{{"Release", E::Release}, {"Slowdown", E::Slowdown}}};
};

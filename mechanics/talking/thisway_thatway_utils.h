#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/enum_names.h"
#include "framework/collections/random_bag.h"

namespace kestrune {

class Character;
class CharacterGroup;

// The lines and direction rules of the this-way/that-way dialogues: characters point along a
// main direction or against it, and say whether they agree with the one who spoke before.
struct ThiswayThatwayUtils {
  enum class PointingDirection { None = 0, Thisway = 1, Thatway = -1 };

  static constexpr const char* thisway = "talk_thisway";
  static constexpr const char* thatway = "talk_thatway";
  static constexpr const char* nothisway = "talk_nothisway";
  static constexpr const char* nothatway = "talk_nothatway";

  // The agreeing lines, each drawn in shuffled rounds.
  static RandomBag<std::string>& agreeThisway();
  static RandomBag<std::string>& agreeThatway();
  // Both bags back to their first draw (the reset hook of the talking library).
  static void ResetBags();

  // Thisway when c's pointing direction lies within 1 degree of mainDir, Thatway when within
  // 1 degree of -mainDir, else None. A zero direction (never pointed, or a zero mainDir) has no
  // angle and gives None.
  static PointingDirection GetDir(const Character& c, glm::vec2 mainDir);
  // mainDir for Thisway, -mainDir for anything else.
  static glm::vec2 GetVector(PointingDirection direction, glm::vec2 mainDir);
  // Thisway when more members point at mainDir than at -mainDir, else Thatway (a tie too).
  static PointingDirection GetMajorityDir(const CharacterGroup& group, glm::vec2 mainDir);
  // The key said by one who now points pointDir after the last speaker pointed lastDir; empty
  // for none (pointDir None). Agreeing draws the next line of the matching bag.
  static std::string GetText(PointingDirection pointDir, PointingDirection lastDir);
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::ThiswayThatwayUtils::PointingDirection> {
  using E = kestrune::ThiswayThatwayUtils::PointingDirection;
  static constexpr std::array<std::pair<std::string_view, E>, 3> values{
      {{"None", E::None}, {"Thisway", E::Thisway}, {"Thatway", E::Thatway}}};
};

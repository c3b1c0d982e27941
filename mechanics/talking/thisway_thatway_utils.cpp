/*
 * Reads whether characters point along a main direction or against it, and picks the localization
 * key a character says about it. GetDir judges one character and GetMajorityDir a group; GetText
 * compares the result with the previous direction. The agreement phrases come from two static bags
 * that ResetBags refills.
 */
#include "mechanics/talking/thisway_thatway_utils.h"

#include <glm/geometric.hpp>

#include "characters/entity/character.h"
#include "characters/groups/character_group.h"
#include "characters/states/character_pointing_state.h"
#include "geometry/components/require.h"

namespace kestrune {

namespace {

using Dir = ThiswayThatwayUtils::PointingDirection;

RandomBag<std::string> MakeAgreeThisway() { return RandomBag<std::string>({"talk_yes", "talk_thisway", "talk_agreed"}); }
RandomBag<std::string> MakeAgreeThatway() { return RandomBag<std::string>({"talk_yes", "talk_thatway", "talk_agreed"}); }

// Whether state points within 1 degree of direction; never for a zero vector on either side.
bool PointsAlong(const CharacterPointingState& state, glm::vec2 direction) {
  if (state.pointAtDirection == glm::vec2(0.0f) || direction == glm::vec2(0.0f)) return false;
  return CharacterPointingStateUtils::IsPointingAtDir(state, direction);
}

const CharacterPointingState& PointingOf(const Character& c) {
  return RequireComponent<CharacterPointingState>(c.gameObject(), "ThiswayThatwayUtils");
}

}  // namespace

RandomBag<std::string>& ThiswayThatwayUtils::agreeThisway() {
  static RandomBag<std::string> bag = MakeAgreeThisway();
  return bag;
}

RandomBag<std::string>& ThiswayThatwayUtils::agreeThatway() {
  static RandomBag<std::string> bag = MakeAgreeThatway();
  return bag;
}

void ThiswayThatwayUtils::ResetBags() {
  // Assigned in place, so references returned earlier stay valid and see the new bag.
  agreeThisway() = MakeAgreeThisway();
  agreeThatway() = MakeAgreeThatway();
}

Dir ThiswayThatwayUtils::GetDir(const Character& c, glm::vec2 mainDir) {
  const CharacterPointingState& state = PointingOf(c);
  if (PointsAlong(state, mainDir)) return Dir::Thisway;
  if (PointsAlong(state, -mainDir)) return Dir::Thatway;
  return Dir::None;
}

// None gives -mainDir, just like Thatway.
glm::vec2 ThiswayThatwayUtils::GetVector(Dir direction, glm::vec2 mainDir) {
  return direction == Dir::Thisway ? mainDir : -mainDir;
}

// Members pointing elsewhere count for neither side, and the result is never None. With 3 along, 2
// against and 4 elsewhere it is Thisway; a tie or an empty group gives Thatway.
Dir ThiswayThatwayUtils::GetMajorityDir(const CharacterGroup& group, glm::vec2 mainDir) {
  int along = 0, against = 0;
  for (const auto& member : group.groupObjects) {
    const Character* c = member.get();
    if (!c) continue;
    const CharacterPointingState& state = PointingOf(*c);
    if (PointsAlong(state, mainDir)) ++along;
    if (PointsAlong(state, -mainDir)) ++against;
  }
  return along > against ? Dir::Thisway : Dir::Thatway;
}

// For a pointDir of Thisway, a lastDir of None gives thisway, Thisway draws an agreement from the
// bag, and Thatway gives nothisway. Only the agreement case uses up a bag entry.
std::string ThiswayThatwayUtils::GetText(Dir pointDir, Dir lastDir) {
  if (pointDir == Dir::None) return {};
  if (lastDir == Dir::None) return pointDir == Dir::Thisway ? thisway : thatway;
  if (lastDir == pointDir) return pointDir == Dir::Thisway ? agreeThisway().GetNext() : agreeThatway().GetNext();
  return pointDir == Dir::Thisway ? nothisway : nothatway;
}

}  // namespace kestrune

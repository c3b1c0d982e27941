/*
 * Checks how pointing directions are turned into answers, vectors and votes. GetText and GetVector
 * are tested on plain values, while GetDir and GetMajorityDir read the pointing of characters made
 * by the fixture. Most expectations are tables of cases run in a loop. The bags behind the
 * agreeing lines outlive a single call, so a test that counts rounds has to reset them first.
 */
#include "mechanics/talking/thisway_thatway_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/mechanics/schemes/pointing_dialogue_fixture.h"

namespace kestrune {
namespace {

using Dir = ThiswayThatwayUtils::PointingDirection;
using Utils = ThiswayThatwayUtils;

// Counts counterclockwise from the x axis: 0 gives {1, 0} and 90 gives about {0, 1}.
glm::vec2 Unit(float degrees) {
  const float r = degrees * 3.14159265f / 180.0f;
  return {std::cos(r), std::sin(r)};
}

// Every combination of the last speaker's and the new pointing direction.
TEST(ThiswayThatwayUtils, GetTextAnswersTheLastSpeaker) {
  const std::vector<std::string> agreeThis{"talk_agreed", "talk_thisway", "talk_yes"};
  const std::vector<std::string> agreeThat{"talk_agreed", "talk_thatway", "talk_yes"};
  struct Case {
    Dir pointDir, lastDir;
    std::vector<std::string> keys;  // one: that key; several: a line of that bag
  };
  const Case cases[] = {
      {Dir::Thisway, Dir::None, {"talk_thisway"}},   {Dir::Thatway, Dir::None, {"talk_thatway"}},
      {Dir::None, Dir::None, {""}},                  {Dir::Thisway, Dir::Thisway, agreeThis},
      {Dir::Thatway, Dir::Thatway, agreeThat},       {Dir::Thisway, Dir::Thatway, {"talk_nothisway"}},
      {Dir::Thatway, Dir::Thisway, {"talk_nothatway"}}, {Dir::None, Dir::Thisway, {""}},
      {Dir::None, Dir::Thatway, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumName(c.lastDir)) + " -> " + std::string(engine::EnumName(c.pointDir)));
    const std::string key = Utils::GetText(c.pointDir, c.lastDir);
    // Agreeing draws from a shuffled bag, so any of its three lines passes; the other cases leave
    // a single key.
    EXPECT_NE(std::find(c.keys.begin(), c.keys.end(), key), c.keys.end()) << key;
  }
}

// Agreeing runs through each bag's three lines before one comes again.
TEST(ThiswayThatwayUtils, AgreeingLinesComeInShuffledRounds) {
  // Another test may have drawn from the bags already, and three draws from a partly used bag
  // could span two rounds and repeat a line.
  Utils::ResetBags();
  for (Dir d : {Dir::Thisway, Dir::Thatway}) {
    std::vector<std::string> round;
    for (int i = 0; i < 3; ++i) round.push_back(Utils::GetText(d, d));
    // The order within a round is random, so both sides are sorted and only the contents count.
    std::sort(round.begin(), round.end());
    const std::string way = d == Dir::Thisway ? "talk_thisway" : "talk_thatway";
    std::vector<std::string> expected{"talk_agreed", way, "talk_yes"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(round, expected);
  }
}

// The length is kept, so {0, 2} turns into {0, -2}. None is treated like Thatway and does not give
// a zero vector.
TEST(ThiswayThatwayUtils, GetVectorIsTheMainDirectionOnlyForThisway) {
  const glm::vec2 main{0, 2};
  EXPECT_EQ(Utils::GetVector(Dir::Thisway, main), main);
  EXPECT_EQ(Utils::GetVector(Dir::Thatway, main), -main);
  EXPECT_EQ(Utils::GetVector(Dir::None, main), -main);
}

class ThiswayThatwayGroupTest : public testing::PointingDialogueFixture {};

// Within 1 degree of the main direction or its opposite, whatever the lengths; a zero
// direction on either side has no angle.
TEST_F(ThiswayThatwayGroupTest, GetDirComparesAnglesWithinOneDegree) {
  Character& kid = Kid({0, 0});
  struct Case {
    glm::vec2 pointing, mainDir;
    Dir expected;
  };
  // 0.9 and 1.1 lie on either side of the limit, with room for rounding. 179.5 is half a degree
  // from the opposite direction, and 200 against 20 is exactly opposite, with neither on an axis.
  const Case cases[] = {
      {{1, 0}, {1, 0}, Dir::Thisway},        {{3, 0}, {0.5f, 0}, Dir::Thisway},
      {Unit(0.9f), {1, 0}, Dir::Thisway},    {Unit(1.1f), {1, 0}, Dir::None},
      {Unit(-0.9f), {1, 0}, Dir::Thisway},   {{-1, 0}, {1, 0}, Dir::Thatway},
      {Unit(179.5f), {1, 0}, Dir::Thatway},  {{0, 1}, {1, 0}, Dir::None},
      {Unit(200), Unit(20), Dir::Thatway},   {{0, 0}, {1, 0}, Dir::None},
      {{1, 0}, {0, 0}, Dir::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.pointing.x, c.pointing.y, c.mainDir.x, c.mainDir.y}));
    Pointing(kid).pointAtDirection = c.pointing;
    EXPECT_EQ(Utils::GetDir(kid, c.mainDir), c.expected);
  }
}

// The majority needs strictly more members along the main direction; a tie, none pointing
// either way included, gives Thatway.
TEST_F(ThiswayThatwayGroupTest, GetMajorityDirGivesThatwayOnATie) {
  Character& a = Kid({-2, 0});
  Character& b = Kid({0, 0});
  Character& c = Kid({2, 0});
  struct Case {
    glm::vec2 a, b, c;
    Dir expected;
  };
  const glm::vec2 along{1, 0}, against{-1, 0}, up{0, 1}, none{0, 0};
  // The two ways are counted against each other, not against the size of the group: in the last
  // case one member of three points along and none against, and 1 > 0 is enough for Thisway.
  const Case cases[] = {
      {along, along, against, Dir::Thisway}, {along, against, up, Dir::Thatway},
      {up, up, none, Dir::Thatway},          {against, against, along, Dir::Thatway},
      {along, up, none, Dir::Thisway},
  };
  for (const Case& test : cases) {
    Pointing(a).pointAtDirection = test.a;
    Pointing(b).pointAtDirection = test.b;
    Pointing(c).pointAtDirection = test.c;
    // Prints the position in the table, since the cases have no names.
    EXPECT_EQ(Utils::GetMajorityDir(*group, along), test.expected) << static_cast<int>(&test - cases);
  }
}

}  // namespace
}  // namespace kestrune

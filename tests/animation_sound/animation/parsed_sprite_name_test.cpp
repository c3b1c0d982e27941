/*
 * Tests how sprite names are split into base name, variant, angle, index, type and comment, and
 * how they are written back. One table drives parsing, writing and a second parse of the written
 * form; another lists the names that must be refused, with their messages. The last two tests call
 * the building blocks directly: the reader that stops at separators and the writer.
 */
#include "animation_sound/animation/parsed_sprite_name.h"

#include <gtest/gtest.h>
#include <climits>

#include "tests/support/refusals.h"

namespace kestrune {
namespace {

using Text = std::optional<std::string>;
using Int = std::optional<int>;
const Text none;

struct NameCase {
  std::string name;
  std::string base;
  // For the text parts, none means the separator is absent and "" that it is there with nothing
  // after it: "walk#" has an empty variant, "walk" has none.
  Text variant;
  Int angle, index;
  Text type, comment;
  // What ToString gives, which need not equal `name`: "walk.5.3.7" comes back as "walk.005.003",
  // padded and without its third number.
  std::string written;
};

// The parts count only in their fixed order. In "walk+x.5" the number follows the type and is
// dropped, and "walk.045#2" loses its "#2" because a variant must come before the angle.
const NameCase kNames[] = {
    {"walk", "walk", none, {}, {}, none, none, "walk"},
    {"", "", none, {}, {}, none, none, ""},
    {"walk#", "walk", "", {}, {}, none, none, "walk#"},
    {"walk#big.090.3+shadow&old", "walk", "big", 90, 3, "shadow", "old", "walk#big.090.003+shadow&old"},
    {"walk.003", "walk", none, 3, {}, none, none, "walk.003"},
    {"walk.5.3.7", "walk", none, 5, 3, none, none, "walk.005.003"},
    {"walk+x.5", "walk", none, {}, {}, "x", none, "walk+x"},
    {"walk.045#2", "walk", none, 45, {}, none, none, "walk.045"},
    {"walk. 7 ", "walk", none, 7, {}, none, none, "walk.007"},
    {"walk.7.-5", "walk", none, 7, -5, none, none, "walk.007.-005"},
    {"walk.1234", "walk", none, 1234, {}, none, none, "walk.1234"},
    {"walk.-2147483648", "walk", none, INT_MIN, {}, none, none, "walk.-2147483648"},
    {"walk&note", "walk", none, {}, {}, none, "note", "walk&note"},
    {"walk+&", "walk", none, {}, {}, "", "", "walk"},
    {"#v", "", "v", {}, {}, none, none, "#v"},
};

TEST(ParsedSpriteName, ParsesWritesAndRoundTripsTheTable) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.name);
    const ParsedSpriteName p(c.name);
    EXPECT_EQ(p.baseName, c.base);
    EXPECT_EQ(p.variant, c.variant);
    EXPECT_EQ(p.angle, c.angle);
    EXPECT_EQ(p.index, c.index);
    EXPECT_EQ(p.type, c.type);
    EXPECT_EQ(p.comment, c.comment);
    EXPECT_EQ(p.ToString(), c.written);
    // Written back and read again: the same parts, an empty type or comment now none.
    const ParsedSpriteName again(p.ToString());
    EXPECT_EQ(again.baseName, c.base);
    EXPECT_EQ(again.variant, c.variant);
    // Padding must not change the value: "045" has to read as 45, not as octal 37.
    EXPECT_EQ(again.angle, c.angle);
    EXPECT_EQ(again.index, c.index);
    EXPECT_EQ(again.type, c.type && !c.type->empty() ? c.type : none);
    EXPECT_EQ(again.comment, c.comment && !c.comment->empty() ? c.comment : none);
  }
}

TEST(ParsedSpriteName, BadNumbersAreClearErrors) {
  // 2147483648 is one more than an int holds, while the table above accepts INT_MIN. Spaces around
  // a number are accepted there, but not between its digits, and a dot with no number after it is
  // an error.
  const testing::Refusal<> cases[] = {
      {"walk..3", "Can't parse angle: "},
      {"walk.abc", "Can't parse angle: abc"},
      {"walk.12a", "Can't parse angle: 12a"},
      {"walk.99999999999", "Can't parse angle: 99999999999"},
      {"walk.2147483648", "Can't parse angle: 2147483648"},
      {"walk.1 2", "Can't parse angle: 1 2"},
      {"walk.+1", "Can't parse angle: "},  // '+' starts the type, so it ends the number
      {"walk.-", "Can't parse angle: -"},
      {"walk.", "Can't parse angle: "},
      {"walk.1.x", "Can't parse index: x"},
      {"walk.1.", "Can't parse index: "},
      {"walk#v.5.0x10", "Can't parse index: 0x10"},
  };
  // The whole message, and the same one from the parse that does not throw.
  testing::ExpectRefusals<SpriteNameError>(
      cases, [](const std::string& name) { ParsedSpriteName{name}; },
      [](const testing::Refusal<>& c, const std::string& message) {
        EXPECT_EQ(message, c.message);
        std::string error;
        EXPECT_FALSE(ParsedSpriteName::TryParse(c.input, &error));
        EXPECT_EQ(error, c.message);
      });
}

TEST(ParsedSpriteName, ReadingAPartStopsAtAnySeparator) {
  const std::string s = "ab#c.d";
  // Reading starts one past charId, so -1 means the beginning. Each call leaves charId on the
  // separator it stopped at, or on the length, 6, at the end.
  int charId = -1;
  EXPECT_EQ(ParsedSpriteName::Parse(s, charId, ParsedSpriteName::allSeparators), "ab");
  EXPECT_EQ(charId, 2);
  EXPECT_EQ(ParsedSpriteName::Parse(s, charId, ParsedSpriteName::allSeparators), "c");
  EXPECT_EQ(charId, 4);
  EXPECT_EQ(ParsedSpriteName::Parse(s, charId, ParsedSpriteName::allSeparators), "d");
  EXPECT_EQ(charId, 6);
  // This read would start at 7, beyond the end, and must still give an empty part instead of
  // throwing.
  EXPECT_EQ(ParsedSpriteName::Parse(s, charId, ParsedSpriteName::allSeparators), "");
}

TEST(ParsedSpriteName, WritesNumbersWithAtLeastThreeDigits) {
  // The sign is not one of the three digits: -5 becomes "-005".
  EXPECT_EQ(ParsedSpriteName::GetName("a", none, 5, -5, none, none), "a.005.-005");
  // An empty variant keeps its '#', while an empty comment leaves no '&'.
  EXPECT_EQ(ParsedSpriteName::GetName("a", "", 0, {}, "t", ""), "a#.000+t");
  // Without an angle the index is the first number written, so reading "a.007&c" back would give 7
  // as the angle.
  EXPECT_EQ(ParsedSpriteName::GetName("a", none, {}, 7, none, "c"), "a.007&c");
}

}  // namespace
}  // namespace kestrune

/*
 * Splits an asset name into its parts and joins such parts back into a name. One cursor, charId,
 * runs through the whole parse: each part read leaves it on the separator that ended the part, and
 * the next step reads on only if that is the separator it expects. TryParse does the work and
 * returns a bad number as a message, which the constructor turns into an exception.
 */
#include "animation_sound/animation/parsed_sprite_name.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace kestrune {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A decimal 32-bit integer with an optional '-' and white space around it; nothing else. (A '+'
// never reaches here: it is a separator and ends the part.)
std::optional<int> ParseInt(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  if (begin == end) return std::nullopt;
  int value = 0;
  const auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, value);
  // A value beyond 32 bits comes back as an error, and a stray character as an early stop: "12a"
  // stops at 'a', short of the end, and is refused.
  if (error != std::errc{} || stop != text.data() + end) return std::nullopt;
  return value;
}

// False for a position outside the string, so a name that ends early just skips the remaining
// parts.
bool At(const std::string& s, int charId, char c) {
  return charId >= 0 && charId < static_cast<int>(s.size()) && s[static_cast<std::size_t>(charId)] == c;
}

std::string Number(int value) {
  const long long wide = value;  // -INT_MIN does not fit an int
  // The sign is written apart because the width would count it: {:03} alone turns -5 into -05.
  return fmt::format("{}{:03}", wide < 0 ? "-" : "", wide < 0 ? -wide : wide);
}

bool NonEmpty(const std::optional<std::string>& s) { return s && !s->empty(); }
}  // namespace

std::string ParsedSpriteName::Parse(const std::string& str, int& charId, std::span<const char> separators) {
  ++charId;
  // A separator was the last character: "walk#" gives an empty part and leaves charId at the size,
  // where At is false for any separator.
  if (charId >= static_cast<int>(str.size())) return {};
  const auto start = static_cast<std::size_t>(charId);
  std::size_t stop = start;
  while (stop < str.size() && std::find(separators.begin(), separators.end(), str[stop]) == separators.end())
    ++stop;
  charId = static_cast<int>(stop);
  return str.substr(start, stop - start);
}

std::optional<ParsedSpriteName> ParsedSpriteName::TryParse(const std::string& fullName, std::string* error) {
  ParsedSpriteName n;
  int charId = -1;
  n.baseName = Parse(fullName, charId, allSeparators);
  if (At(fullName, charId, '#')) n.variant = Parse(fullName, charId, allSeparators);
  const char* const what[2] = {"angle", "index"};
  std::optional<int>* const into[2] = {&n.angle, &n.index};
  // The angle comes first, so a lone number is the angle, and no index is looked for without one.
  for (int k = 0; k < 2; ++k) {
    if (!At(fullName, charId, '.')) break;
    const std::string part = Parse(fullName, charId, allSeparators);
    *into[k] = ParseInt(part);
    // An empty part is refused too: "walk." fails as a bad angle.
    if (!*into[k]) {
      if (error) *error = fmt::format("Can't parse {}: {}", what[k], part);
      return std::nullopt;
    }
  }
  if (At(fullName, charId, '+')) n.type = Parse(fullName, charId, allSeparators);
  if (At(fullName, charId, '&')) n.comment = Parse(fullName, charId, allSeparators);
  return n;
}

ParsedSpriteName::ParsedSpriteName(const std::string& fullName) {
  std::string error;
  auto parsed = TryParse(fullName, &error);
  if (!parsed) throw SpriteNameError(error);
  *this = std::move(*parsed);
}

std::string ParsedSpriteName::GetName(const std::string& baseName, const std::optional<std::string>& variant,
                                      std::optional<int> angle, std::optional<int> index,
                                      const std::optional<std::string>& type,
                                      const std::optional<std::string>& comment) {
  std::string name = baseName;
  if (variant) name += "#" + *variant;
  if (angle) name += "." + Number(*angle);
  // Without an angle this is the first number in the name, and TryParse reads that as the angle.
  if (index) name += "." + Number(*index);
  if (NonEmpty(type)) name += "+" + *type;
  if (NonEmpty(comment)) name += "&" + *comment;
  return name;
}

}  // namespace kestrune

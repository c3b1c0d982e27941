#pragma once

#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace kestrune {

// A name that does not follow the grammar below; its message names the bad part.
class SpriteNameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The parts of an animation or sprite asset name:
//   base [#variant] [.angle] [.index] [+type] [&comment]
// in exactly this order; angle and index are 32-bit integers. A part out of this order ends the
// parse, and whatever follows it is ignored: "walk.045#2" has angle 45 and no variant.
struct ParsedSpriteName {
  static constexpr std::array<char, 4> allSeparators{'#', '.', '+', '&'};

  std::string baseName;
  std::optional<int> angle;
  std::optional<int> index;
  std::optional<std::string> variant;  // present but empty for "walk#"
  std::optional<std::string> type;
  std::optional<std::string> comment;

  ParsedSpriteName() = default;
  // Throws SpriteNameError "Can't parse angle: <part>" or "Can't parse index: <part>".
  explicit ParsedSpriteName(const std::string& fullName);
  // The same without throwing: none, with the message in `error`, for a bad angle or index.
  static std::optional<ParsedSpriteName> TryParse(const std::string& fullName, std::string* error = nullptr);

  // Reads one part: steps past the separator at `charId` (-1 before the base) and returns the
  // text up to the next separator or the end, leaving `charId` there.
  static std::string Parse(const std::string& str, int& charId, std::span<const char> separators);
  // Writes a name; numbers get at least three digits (5 is 005, -5 is -005); an empty variant
  // still writes '#', an empty type or comment writes nothing.
  static std::string GetName(const std::string& baseName, const std::optional<std::string>& variant,
                             std::optional<int> angle, std::optional<int> index,
                             const std::optional<std::string>& type,
                             const std::optional<std::string>& comment);
  std::string ToString() const { return GetName(baseName, variant, angle, index, type, comment); }
};

}  // namespace kestrune

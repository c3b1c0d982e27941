#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/files/color.h"

namespace kestrune::engine {

// Bits of a text's font style.
namespace FontStyle {
inline constexpr int Bold = 1;
inline constexpr int Underline = 4;
}  // namespace FontStyle

// One code point of a text with the style it is drawn in.
struct StyledChar {
  char32_t codePoint;
  int style;     // FontStyle bits
  Color color;   // straight alpha, multiplied with the graphic's colour
};

// Reads UTF-8 text into styled code points (invalid bytes become U+FFFD), at most `maxChars`.
// With `rich`, the tags
//   <b>...</b>   bold        <u>...</u>   underline
//   <color=#RRGGBB>...</color>  or  <color=#RRGGBBAA>...</color>
// change the style of what they enclose; they nest, and a closing tag ends the innermost of its
// kind. Anything else in angle brackets (an unknown or malformed tag, a stray closing tag) is
// text. `out` is emptied first and keeps its capacity, so a warm call allocates nothing.
void ParseMarkup(std::string_view text, bool rich, int baseStyle, std::size_t maxChars, std::vector<StyledChar>& out);

}  // namespace kestrune::engine

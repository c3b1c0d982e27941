#include "engine/ui/text/text_markup.h"

#include <array>

namespace kestrune::engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kMaxNesting = 16;  // deeper tags of one kind count as text

// Decodes one code point at `i` and moves past it.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
  if (extra < 0) return kReplacement;
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF.
  if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return kReplacement;
  return cp;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseColor(std::string_view v, Color& out) {
  if ((v.size() != 7 && v.size() != 9) || v[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t k = 0; k * 2 + 1 < v.size(); ++k) {
    const int hi = HexDigit(v[1 + k * 2]), lo = HexDigit(v[2 + k * 2]);
    if (hi < 0 || lo < 0) return false;
    channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

struct State {
  int bold = 0, underline = 0;
  std::array<Color, kMaxNesting + 1> colors{};
  int colorDepth = 0;  // colors[0] is white
};

// Applies the tag `tag` (between the brackets); false when it is no tag of ours.
bool ApplyTag(std::string_view tag, State& st) {
  if (tag == "b") return st.bold < kMaxNesting && ++st.bold;
  if (tag == "/b") return st.bold > 0 && (--st.bold, true);
  if (tag == "u") return st.underline < kMaxNesting && ++st.underline;
  if (tag == "/u") return st.underline > 0 && (--st.underline, true);
  if (tag == "/color") return st.colorDepth > 0 && (--st.colorDepth, true);
  constexpr std::string_view kColor = "color=";
  if (tag.substr(0, kColor.size()) == kColor && st.colorDepth < kMaxNesting) {
    Color c;
    if (!ParseColor(tag.substr(kColor.size()), c)) return false;
    st.colors[++st.colorDepth] = c;
    return true;
  }
  return false;
}
}  // namespace

void ParseMarkup(std::string_view text, bool rich, int baseStyle, std::size_t maxChars, std::vector<StyledChar>& out) {
  out.clear();
  State st;
  st.colors[0] = {1, 1, 1, 1};
  std::size_t i = 0;
  while (i < text.size() && out.size() < maxChars) {
    if (rich && text[i] == '<') {
      // A tag is short; a longer bracket is text, which also keeps the search bounded.
      const std::string_view ahead = text.substr(i + 1, 24);
      const std::size_t close = ahead.find('>');
      if (close != std::string_view::npos && ApplyTag(ahead.substr(0, close), st)) {
        i += close + 2;
        continue;
      }
    }
    const char32_t cp = NextCodePoint(text, i);
    int style = baseStyle;
    if (st.bold > 0) style |= FontStyle::Bold;
    if (st.underline > 0) style |= FontStyle::Underline;
    out.push_back({cp, style, st.colors[st.colorDepth]});
  }
}

}  // namespace kestrune::engine

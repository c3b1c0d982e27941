/*
 * Rewrites an authored text into an fmt format string in one pass from left to right.
 * CompositeToFmt copies plain characters, keeps doubled braces doubled because fmt escapes them
 * the same way, and cuts each placeholder into index, width and number format. NumberOptions
 * translates the number format, and a part that can't be read makes the whole result nullopt
 * instead of a partly converted text.
 */
#include "presentation/localization/composite_format.h"

#include <fmt/format.h>

#include <cctype>

namespace kestrune {

namespace {

// The cap of three digits also keeps the std::stoi calls below within int, so they can't throw.
bool AllDigits(std::string_view s) {
  if (s.empty() || s.size() > 3) return false;  // widths and precisions up to 999
  for (const char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The formatter's options for a number format ("00", "0.00", "D2", "F1"); nullopt when unknown.
std::optional<std::string> NumberOptions(std::string_view f) {
  if (f.empty()) return std::string();
  if ((f[0] == 'D' || f[0] == 'd') && (f.size() == 1 || AllDigits(f.substr(1))))
    return f.size() == 1 ? std::string() : fmt::format("0{}", std::stoi(std::string(f.substr(1))));
  // A bare "F" means two decimals and gives ".2f"; "F1" gives ".1f".
  if ((f[0] == 'F' || f[0] == 'f') && (f.size() == 1 || AllDigits(f.substr(1))))
    return fmt::format(".{}f", f.size() == 1 ? 2 : std::stoi(std::string(f.substr(1))));
  const std::size_t dot = f.find('.');
  const std::string_view whole = f.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : f.substr(dot + 1);
  if (whole.empty() || whole.size() > 64 || whole.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
  if (fraction.size() > 64 || fraction.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
  // A single zero asks for no padding; "000" gives "03".
  if (dot == std::string_view::npos) return whole.size() == 1 ? std::string() : fmt::format("0{}", whole.size());
  if (fraction.empty()) return std::nullopt;
  // The width counts the point as well: "00.00" has 2 + 1 + 2 characters and gives "05.2f", which
  // prints 3.14159 as 03.14.
  return fmt::format("0{}.{}f", whole.size() + 1 + fraction.size(), fraction.size());
}

}  // namespace

std::optional<std::string> CompositeToFmt(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '}') {
      if (i + 1 < s.size() && s[i + 1] == '}') {
        out += "}}";
        ++i;
        continue;
      }
      return std::nullopt;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < s.size() && s[i + 1] == '{') {
      out += "{{";
      ++i;
      continue;
    }
    const std::size_t close = s.find('}', i);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view body = s.substr(i + 1, close - i - 1);
    // Jumps to the closing brace, so the loop's increment goes on just behind the placeholder.
    i = close;
    const std::size_t colon = body.find(':');
    const std::string_view format = colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
    body = body.substr(0, colon);
    const std::size_t comma = body.find(',');
    std::string_view index = body.substr(0, comma);
    while (!index.empty() && index.back() == ' ') index.remove_suffix(1);
    if (!AllDigits(index)) return std::nullopt;
    std::string options;
    if (comma != std::string_view::npos) {
      std::string_view width = body.substr(comma + 1);
      while (!width.empty() && width.front() == ' ') width.remove_prefix(1);
      const bool left = !width.empty() && width.front() == '-';
      if (left) width.remove_prefix(1);
      if (!AllDigits(width)) return std::nullopt;
      // The alignment is written out even for the right side, because fmt by default puts strings
      // left and numbers right.
      options = fmt::format("{}{}", left ? '<' : '>', width);
    }
    const std::optional<std::string> number = NumberOptions(format);
    if (!number) return std::nullopt;
    // A number format and an alignment together would need two passes; none is authored.
    if (!options.empty() && !number->empty()) return std::nullopt;
    options += *number;
    // Doubled braces in this pattern print single ones: index 1 with options ">5" gives "{1:>5}".
    out += fmt::format("{{{}{}{}}}", std::stoi(std::string(index)), options.empty() ? "" : ":", options);
  }
  return out;
}

}  // namespace kestrune

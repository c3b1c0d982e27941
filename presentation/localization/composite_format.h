#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// Texts are authored with numbered placeholders: "{0}", "{1,5}" (right-aligned in 5 places),
// "{1,-5}" (left-aligned), "{0:00}" (at least two digits), "{0:0.00}" (two decimals), "{0:D3}",
// "{0:F1}", and "{{" / "}}" for braces. This turns such a format into the formatter's own
// ("{0:02}", "{0:>5}" ...); nullopt for a malformed placeholder or a format it does not know.
std::optional<std::string> CompositeToFmt(std::string_view composite);

}  // namespace kestrune

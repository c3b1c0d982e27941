#pragma once

#include <fmt/format.h>
#include <string>
#include <string_view>

#include "engine/core/files/color.h"

namespace kestrune {

// A logger owned by a type: a tag in brackets before each line, a colour in the development
// mode, the time of day in a build. Owners keep one in a static and set prefix and mode once.
class AdvancedLog {
 public:
  enum class Mode { Default = 0, BuildOnly = 1 };  // BuildOnly: silent in the development mode

  Mode mode = Mode::Default;
  std::string prefix;
  engine::Color color;  // white

  void Log(std::string_view message) const;
  void LogWarning(std::string_view message) const;
  template <class T>
  void Log(const T& message) const {
    Log(std::string_view(fmt::format("{}", message)));
  }
  template <class T>
  void LogWarning(const T& message) const {
    LogWarning(std::string_view(fmt::format("{}", message)));
  }

  // Whether this mode logs now; an unknown mode throws std::out_of_range.
  bool IsAllowed() const;
  // The line as written: "[ prefix ] message", coloured in the editor, after the local time
  // "H:MM:SS – " in a build.
  std::string PrefixedText(std::string_view message) const;
};

struct StringLogExtensions {
  // "<color=#RRGGBBAA>message</color>", each channel clamped to [0, 1] and scaled to 0..255.
  static std::string Colored(std::string_view message, const engine::Color& color);
};

}  // namespace kestrune

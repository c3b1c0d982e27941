/*
 * Turns a message into a finished log line and hands it to the engine log. Log and LogWarning
 * first ask IsAllowed, so a muted logger builds no prefixed line, and then send the text from
 * PrefixedText on at their own severity.
 */
#include "framework/logging/advanced_log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/platform/device.h"
#include "engine/platform/local_time.h"
#include "engine/platform/log.h"

namespace kestrune {

namespace {
// Clamps before scaling, so 1.7 gives 255 and not 434; 0.2 gives 51.
int Channel(float c) { return static_cast<int>(std::nearbyint(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

bool AdvancedLog::IsAllowed() const {
  switch (mode) {
    case Mode::Default:
      return true;
    case Mode::BuildOnly:
      return !engine::Device::info().isEditor;
  }
  // Reached only by a value outside the enum, such as one cast from an int, since both named modes
  // return above.
  throw std::out_of_range(fmt::format("Unknown log mode {}", static_cast<int>(mode)));
}

std::string AdvancedLog::PrefixedText(std::string_view message) const {
  std::string text = prefix.empty() ? std::string(message) : fmt::format("[ {} ] {}", prefix, message);
  // Colour tags go only to the editor; a build gets the plain text with a time.
  if (engine::Device::info().isEditor) return StringLogExtensions::Colored(text, color);
  const engine::LocalDateTime now = engine::LocalTime::Now();
  return fmt::format("{}:{:02}:{:02} \u2013 {}", now.hour, now.minute, now.second, text);
}

void AdvancedLog::Log(std::string_view message) const {
  if (IsAllowed()) engine::Log::Info(PrefixedText(message));
}

void AdvancedLog::LogWarning(std::string_view message) const {
  if (IsAllowed()) engine::Log::Warning(PrefixedText(message));
}

std::string StringLogExtensions::Colored(std::string_view message, const engine::Color& color) {
  return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", Channel(color.r), Channel(color.g),
                     Channel(color.b), Channel(color.a), message);
}

}  // namespace kestrune

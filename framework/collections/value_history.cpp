/*
 * Reads value histories and turns them into an average, sums, a largest length, an offset or
 * comma-separated text. Nothing here changes a history; adding and clearing are templates in the
 * header. The loops stop at valueCount and not at the array's end, because Clear leaves old values
 * in the slots.
 */
#include "framework/collections/value_history.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <stdexcept>

namespace kestrune {

void ValueHistoryUtils::ThrowOutOfRange(int id, int valueCount) {
  throw std::out_of_range(fmt::format("Value {} is out of range of a history of {}", id, valueCount));
}

namespace {
// Shared text builder: keeps its storage between calls (main thread only).
std::string& Builder() {
  static std::string builder;
  return builder;
}

// If fmt throws, text already appended stays in the shared builder; Join clears it at the start of
// its next call.
void AppendFormatted(std::string& out, std::string_view format, float value) {
  try {
    fmt::format_to(std::back_inserter(out), fmt::runtime(format), value);
  } catch (const fmt::format_error& e) {
    throw std::invalid_argument(fmt::format("Can't write a value with the format '{}': {}", format, e.what()));
  }
}

template <class T, class Write>
std::string Join(const ValueHistory<T>& history, Write write) {
  std::string& out = Builder();
  out.clear();
  // Slot 0 is the newest, so counting down writes the oldest first; with 3 values a separator
  // follows slots 2 and 1 but not 0.
  for (int i = history.valueCount - 1; i >= 0; --i) {
    write(out, history.values[static_cast<std::size_t>(i)]);
    if (i > 0) out += ", ";
  }
  // Returns a copy, so the next call can clear the builder without touching earlier results.
  return out;
}

// With 5 values, maxCount 3 gives 3 and maxCount 8 gives 5; a negative maxCount gives 0, so the
// callers' loops don't run.
int Newest(int valueCount, int maxCount) { return std::max(0, std::min(valueCount, maxCount)); }
}  // namespace

float ValueHistoryUtils::GetAvg(const ValueHistory<float>& history) {
  float sum = 0;
  for (int i = 0; i < history.valueCount; ++i) sum += history.values[static_cast<std::size_t>(i)];
  return sum / static_cast<float>(history.valueCount);
}

std::string ValueHistoryUtils::GetCommaSeperatedString(const ValueHistory<float>& history, std::string_view format) {
  return Join(history, [&](std::string& out, float v) { AppendFormatted(out, format, v); });
}

std::string ValueHistoryUtils::GetCommaSeperatedString(const ValueHistory<glm::vec2>& history,
                                                       std::string_view format) {
  return Join(history, [&](std::string& out, const glm::vec2& v) {
    out += '(';
    AppendFormatted(out, format, v.x);
    out += ", ";
    AppendFormatted(out, format, v.y);
    out += ')';
  });
}

float ValueHistoryUtils_Float::GetCumulative(const ValueHistory<float>& history, int maxCount) {
  float sum = 0;
  for (int i = 0; i < Newest(history.valueCount, maxCount); ++i) sum += history.values[static_cast<std::size_t>(i)];
  return sum;
}

float ValueHistoryUtils_Vector2::GetMaxMagnitude(const ValueHistory<glm::vec2>& history, int maxCount) {
  float best = 0;
  for (int i = 0; i < Newest(history.valueCount, maxCount); ++i)
    best = std::max(best, glm::length(history.values[static_cast<std::size_t>(i)]));
  return best;
}

glm::vec2 ValueHistoryUtils_Vector2::GetOffset(const ValueHistory<glm::vec2>& history, int maxCount) {
  if (history.valueCount == 0) return glm::vec2(0.0f);
  // Here maxCount counts steps back, not values: with 5 values, 3 reads slot 3 and 9 reads slot 4,
  // the oldest. Zero or less reads slot 0, which gives a zero offset.
  const int oldest = std::max(0, std::min(history.valueCount - 1, maxCount));
  return history.values[0] - history.values[static_cast<std::size_t>(oldest)];
}

}  // namespace kestrune

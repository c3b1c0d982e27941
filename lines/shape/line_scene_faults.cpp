/*
 * Gathers the faults of one system run into a single exception: Note keeps the text of the first
 * and counts them, and ThrowIfAny, called after the loop, turns that into the message.
 */
#include "lines/shape/line_scene_faults.h"

#include <fmt/format.h>

#include <stdexcept>

namespace kestrune {

void LineSceneFaults::Note(const engine::GameObject& object, std::string_view what) {
  if (count_++ == 0) first_ = fmt::format("'{}' {}", object.name(), what);
}

void LineSceneFaults::ThrowIfAny(std::string_view system) const {
  if (count_ == 0) return;
  if (count_ == 1) throw std::runtime_error(fmt::format("{} on {}", system, first_));
  throw std::runtime_error(fmt::format("{} on {} ({} lines at fault)", system, first_, count_));
}

}  // namespace kestrune

/*
 * Keeps debug lines in one shared list, each stamped with the game time at which it ends. Drawing
 * and reading both prune first, so expired lines need no call from the loop.
 */
#include "engine/loop/debug_lines.h"

#include <algorithm>
#include <cstdint>

#include "engine/loop/clock.h"

namespace kestrune::engine {

namespace {
struct LineState {
  std::vector<DebugLine> lines;
  std::int64_t prunedFrame = -1;
};
LineState& State() {
  static auto& state = *new LineState;
  return state;
}

void PruneOncePerFrame() {
  LineState& s = State();
  if (s.prunedFrame == Clock::frameCount()) return;
  s.prunedFrame = Clock::frameCount();
  const double now = Clock::timeAsDouble();
  std::erase_if(s.lines, [now](const DebugLine& line) { return line.endTime < now; });
}
}  // namespace

void DebugLines::Draw(const glm::vec3& from, const glm::vec3& to, const Color& color, float duration,
                      bool depthTest) {
  PruneOncePerFrame();
  State().lines.push_back({from, to, color, Clock::timeAsDouble() + std::max(0.0f, duration), depthTest});
}

const std::vector<DebugLine>& DebugLines::lines() {
  PruneOncePerFrame();
  return State().lines;
}

void DebugLines::Clear() {
  State().lines.clear();
  // Frame counts start at 0, so -1 matches none and the next call prunes even if a restarted clock
  // repeats a frame number.
  State().prunedFrame = -1;
}

}  // namespace kestrune::engine

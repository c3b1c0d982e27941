/*
 * Advances one shared clock state. BeginFrame moves real, unscaled and game time once per frame,
 * and between BeginFixedStep and EndFixedStep deltaTime and time answer with the fixed step's
 * values instead of the frame's.
 */
#include "engine/loop/clock.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kestrune::engine {

double RealTimeSource::NextFrameDelta() {
  auto now = std::chrono::steady_clock::now();
  double delta = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return delta;
}

void Clock::SetTimeScale(float scale) {
  // An infinite or NaN scale would make every later game time and delta meaningless.
  if (!std::isfinite(scale)) throw std::invalid_argument(fmt::format("A time scale must be finite, not {}", scale));
  s_.timeScale = scale < 0 ? 0 : scale;
}

float Clock::deltaTime() {
  return static_cast<float>(s_.inFixedStep ? s_.fixedDelta : s_.scaledDelta);
}

float Clock::time() { return static_cast<float>(s_.inFixedStep ? s_.fixedTime : s_.time); }

void Clock::BeginFrame(double realDelta) {
  s_.realTime += realDelta;
  // A capture rate of 50 gives 0.02 s however long the frame took. Without one, a 2 s stall counts
  // as 1/3 s under the default maximum, while realTime still gets the full 2 s.
  double delta = s_.captureFramerate > 0 ? 1.0 / s_.captureFramerate : std::min(realDelta, s_.maximumDelta);
  s_.unscaledDelta = delta;
  s_.scaledDelta = delta * s_.timeScale;
  s_.unscaledTime += delta;
  s_.time += s_.scaledDelta;
  ++s_.frameCount;
  ++framesSinceLaunch_;
}

void Clock::BeginFixedStep() {
  s_.inFixedStep = true;
  s_.fixedTime += s_.fixedDelta;
}

void Clock::EndFixedStep() { s_.inFixedStep = false; }

void Clock::Reset() {
  s_ = State{};
  framesSinceLaunch_ = 0;
}

void Clock::Restart() { s_ = State{}; }

}  // namespace kestrune::engine

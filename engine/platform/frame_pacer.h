#pragma once

#include <chrono>

#include "engine/platform/device.h"

namespace kestrune::engine {

// Keeps the window loop to the frame rate the game asked for where the display's vsync can't:
// SDL swaps at most once per refresh, so a vsync count above 1, or a target frame rate without
// vsync, is made by waiting. Headless runs and tests never wait.
class FramePacer {
 public:
  // Frames per second the settings ask for on a display of `refreshRate` Hz (below 1: 60);
  // 0 means no limit beyond the display's own.
  static int TargetFramesPerSecond(const ApplicationSettings& settings, int refreshRate);

  // Sleeps until one frame of `framesPerSecond` has passed since the last call (0: no wait). A
  // frame that ran late is not made up by shorter ones.
  void Wait(int framesPerSecond);

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point next_{};
};

}  // namespace kestrune::engine

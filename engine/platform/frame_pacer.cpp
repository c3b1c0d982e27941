/*
 * Derives a frame rate from the settings and holds the loop to it by sleeping until a deadline
 * that moves on one period per call.
 */
#include "engine/platform/frame_pacer.h"

#include <thread>

namespace kestrune::engine {

int FramePacer::TargetFramesPerSecond(const ApplicationSettings& settings, int refreshRate) {
  const int hz = refreshRate > 0 ? refreshRate : 60;
  // A vsync count overrides the target rate: 60 Hz with a count of 2 gives 30.
  if (settings.vSyncCount > 0) return hz / settings.vSyncCount;
  return settings.targetFrameRate > 0 ? settings.targetFrameRate : 0;
}

void FramePacer::Wait(int framesPerSecond) {
  const Clock::time_point now = Clock::now();
  if (framesPerSecond <= 0) {
    next_ = now;
    return;
  }
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
  // Counts from the last deadline rather than from now, so small oversleeps don't add up.
  next_ += period;
  if (next_ < now) next_ = now;  // late: start counting from here
  std::this_thread::sleep_until(next_);
}

}  // namespace kestrune::engine

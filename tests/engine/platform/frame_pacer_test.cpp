#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace kestrune::engine {
namespace {

TEST(FramePacer, TargetFromVsyncCountOrFrameRate) {
  struct Case {
    int targetFrameRate, vSyncCount, refreshRate, expected;
  };
  const Case cases[] = {
      {30, 2, 60, 30},    // every second refresh
      {60, 1, 60, 60},
      {24, 6, 144, 24},
      {0, 2, 0, 30},      // a display that can't tell counts as 60 Hz
      {24, 0, 60, 24},    // no vsync: the target itself
      {-1, 0, 60, 0},     // the platform default: no limit
      {0, 0, 60, 0},
  };
  for (const Case& c : cases) {
    ApplicationSettings s;
    s.targetFrameRate = c.targetFrameRate;
    s.vSyncCount = c.vSyncCount;
    EXPECT_EQ(FramePacer::TargetFramesPerSecond(s, c.refreshRate), c.expected)
        << c.targetFrameRate << " " << c.vSyncCount << " " << c.refreshRate;
  }
}

}  // namespace
}  // namespace kestrune::engine

// The version label and the performance overlay.
#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "engine/platform/build_info.h"
#include "engine/ui/text/text.h"
#include "framework/frame_tick/delta_time_debug.h"
#include "framework/frame_tick/fps_manager.h"
#include "framework/frame_tick/frame_tick_debug.h"
#include "presentation/screen/ui_performance_display.h"
#include "presentation/screen/ui_version_string.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

TEST(UIVersionString, VersionAndTheCommitsFirstTenCharactersOrZero) {
  // The cut is at ten characters; a shorter commit, as in the next line, is used whole.
  EXPECT_EQ(UIVersionString::Label("0.9.0", "0123456789abcdef"), "0.9.0 / 0123456789");
  EXPECT_EQ(UIVersionString::Label("0.9.0", "abc"), "0.9.0 / abc");
  EXPECT_EQ(UIVersionString::Label("0.9.0", ""), "0.9.0 / 0");
}

class UIInfoTextsTest : public testing::EngineFixture {};

TEST_F(UIInfoTextsTest, TheLabelIsWrittenWhenItsObjectIsInitialised) {
  engine::GameObject& o = Make("Version");
  auto& text = o.AddComponent<engine::Text>();
  // Added after the Text because the label is written during this call: no frame or update runs
  // before the check.
  o.AddComponent<UIVersionString>();
  EXPECT_EQ(text.text, UIVersionString::Label(engine::BuildInfo::version(), engine::BuildInfo::commit()));
  EXPECT_EQ(engine::BuildInfo::version(), "0.9.0");
}

// Updates the overlay in three stages: nothing to show, then the FpsManager's settings, then
// recorded histories. A value with no source is shown as "-", so the number of lines stays the
// same throughout.
TEST_F(UIInfoTextsTest, OverlayListsTicksOldestFirstAndTheRates) {
  engine::GameObject& o = Make("Overlay");
  auto& text = o.AddComponent<engine::Text>();
  auto& ticks = o.AddComponent<FrameTickDebug>();
  auto& frames = o.AddComponent<DeltaTimeDebug>();
  o.AddComponent<UIPerformanceDisplay>();
  UIPerformanceDisplay::Sys sys;
  sys.OnUpdate();  // no FpsManager: its lines stay empty
  EXPECT_EQ(text.text, "Ticks: \nTick fps: -\n\nFrame fps: -\nVsync: -\nRefresh Rate: -\nDesired fps: -\nTarget fps: -");
  // The manager sits on another object and is still found. It fills the last four lines, while
  // both measured rates stay "-" because their histories are empty.
  auto& fps = Make("Fps").AddComponent<FpsManager>();
  fps.vsyncCount = 1;
  fps.refreshRate = 60;
  fps.desiredFrameRate = 24;
  fps.targetFrameRate = 60;
  sys.OnUpdate();
  EXPECT_EQ(text.text, "Ticks: \nTick fps: -\n\nFrame fps: -\nVsync: 1\nRefresh Rate: 60\nDesired fps: 24\nTarget fps: 60");
  // A frame without ticks counts as an entry, so the 0 must appear in the list.
  for (const float count : {1.f, 0.f, 2.f}) ValueHistoryUtils::Add(ticks.tickCountHistory, count);
  // The rate is taken from the mean time: (0.04 + 0.05) / 2 = 0.045 s, and 1 / 0.045 = 22.22.
  // Averaging the rates 25 and 20 would give 22.5.
  for (const float dt : {0.04f, 0.05f}) ValueHistoryUtils::Add(ticks.realTickDeltaTime, dt);
  // A single entry of 0.02 s gives 1 / 0.02 = 50.00.
  ValueHistoryUtils::Add(frames.deltaTimeHistory, 0.02f);
  sys.OnUpdate();
  EXPECT_EQ(text.text,
            "Ticks: 1, 0, 2\nTick fps: 22.22\n\nFrame fps: 50.00\nVsync: 1\nRefresh Rate: 60\nDesired fps: 24\n"
            "Target fps: 60");
}

}  // namespace
}  // namespace kestrune

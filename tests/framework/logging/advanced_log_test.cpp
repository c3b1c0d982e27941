/*
 * Checks the text AdvancedLog writes for each mode, prefix and place. Outside the editor a line
 * starts with the local time; in the editor it is wrapped in a colour tag instead, and BuildOnly
 * writes nothing there. Device and clock are global, so the fixture sets them before each test and
 * puts them back afterwards.
 */
#include "framework/logging/advanced_log.h"

#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/platform/local_time.h"
#include "engine/platform/log.h"

namespace kestrune {
namespace {

using engine::LogLevel;

class AdvancedLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Device::Reset();
    // The expected lines show this time as 9:05:07: the hour is not padded, minutes and seconds
    // are.
    engine::LocalTime::SetFixed(engine::LocalDateTime{2024, 3, 1, 9, 5, 7});
  }
  void TearDown() override {
    engine::Device::Reset();
    engine::LocalTime::SetFixed(std::nullopt);
  }
};

TEST_F(AdvancedLogTest, LineFormatsByModeAndPlace) {
  struct Case {
    AdvancedLog::Mode mode;
    const char* prefix;
    bool editor;
    const char* expected;  // null: nothing logged
  };
  const Case cases[] = {
      {AdvancedLog::Mode::BuildOnly, "Zoom", false, "9:05:07 \u2013 [ Zoom ] hello"},
      {AdvancedLog::Mode::BuildOnly, "Zoom", true, nullptr},
      {AdvancedLog::Mode::Default, "Zoom", true, "<color=#FF0000FF>[ Zoom ] hello</color>"},
      {AdvancedLog::Mode::Default, "", false, "9:05:07 \u2013 hello"},
      {AdvancedLog::Mode::Default, "", true, "<color=#FF0000FF>hello</color>"},
  };
  for (const Case& c : cases) {
    engine::Device::info().isEditor = c.editor;
    AdvancedLog log{c.mode, c.prefix, {1, 0, 0, 1}};
    engine::LogCapture capture;
    log.Log("hello");
    log.LogWarning(42);
    if (!c.expected) {
      EXPECT_TRUE(capture.lines().empty());
      continue;
    }
    EXPECT_EQ(capture.Texts(LogLevel::Info), std::vector<std::string>{c.expected});
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_NE(capture.Texts(LogLevel::Warning)[0].find("42"), std::string::npos);
  }
}

TEST_F(AdvancedLogTest, UnknownModeFails) {
  // 5 is cast past the enum's named modes, and the first log call must throw instead of dropping
  // the message.
  AdvancedLog log{static_cast<AdvancedLog::Mode>(5), "x", {}};
  EXPECT_THROW(log.Log("hello"), std::out_of_range);
}

TEST(StringLogExtensions, ColoredWritesClampedUppercaseRgba) {
  EXPECT_EQ(StringLogExtensions::Colored("m", {1, 0, 0, 1}), "<color=#FF0000FF>m</color>");
  // Channels are clamped to 0..1 and then scaled to 255: 2 gives FF, -1 gives 00, 0.5 gives 127.5
  // and so 80 (128), 0.2 gives 33 (51).
  EXPECT_EQ(StringLogExtensions::Colored("m", {2, -1, 0.5f, 0.2f}), "<color=#FF008033>m</color>");
}

}  // namespace
}  // namespace kestrune

#include "engine/render/system_cursor.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_fixture.h"

namespace kestrune::engine {
namespace {

using SystemCursorTest = testing::RenderFixture;

// The offscreen driver makes no cursors: the game changes the picture every time the pointer
// passes over a button, and the refusal is worth one line, not one per change.
TEST_F(SystemCursorTest, APictureTheDriverRefusesIsReportedOnce) {
  SystemCursor::SetDevice(nullptr);
  const auto hand = testing::BlockTexture(2, 4, {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffff00ff});
  const auto arrow = testing::BlockTexture(2, 4, {0xffffffff, 0x000000ff, 0x000000ff, 0xffffffff});
  LogCapture log;
  for (int i = 0; i < 4; ++i) {
    SystemCursor::SetPicture(hand.get(), {1, 1});
    SystemCursor::SetPicture(arrow.get(), {1, 1});
    SystemCursor::SetPicture(nullptr, {0, 0});
  }
  EXPECT_EQ(SystemCursor::pictureId(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << ::testing::PrintToString(log.Texts(LogLevel::Warning));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "A cursor picture could not be made: "));
}

}  // namespace
}  // namespace kestrune::engine

/*
 * Checks the screenshot from the key press to the picture on disk. The fixture points the desktop
 * folder at a temporary one and fixes the clock, so the file's path is known beforehand. With a
 * window, a render hook paints each frame red and the saved picture is loaded again to compare
 * size and colour; without one, only a warning is expected.
 */
#include "framework/logging/simple_screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/loop/player_loop.h"
#include "engine/platform/local_time.h"
#include "engine/platform/log.h"
#include "engine/render/window.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_folder.h"

namespace kestrune {
namespace {

namespace fs = std::filesystem;

// The GL driver is unloaded when the last GL window closes, and LeakSanitizer then reports the
// driver's own one-time allocations as leaks of an unknown module. Holding a reference to the
// video subsystem and the GL library for the whole program keeps them loaded and reachable.
void KeepGlDriverLoaded() {
  // The static runs both calls once, on first use, and the library is loaded only if the video
  // subsystem started.
  static const bool loaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)loaded;
}

class SimpleScreenshotTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    KeepGlDriverLoaded();
    GameFixture::SetUp();
    desktopEnv = std::make_unique<testing::ScopedEnv>("XDG_DESKTOP_DIR", desktop.c_str());
    engine::LocalTime::SetFixed(engine::LocalDateTime{2025, 7, 4, 18, 3, 9});
  }
  void TearDown() override {
    // The hook set by a test captures its local window by reference, so it must be gone before
    // another frame is drawn.
    engine::PlayerLoop::SetRenderHook(nullptr);
    desktopEnv.reset();
    GameFixture::TearDown();
  }
  testing::TempFolder folder;
  // Refers into folder, which must stay declared above it because members are initialised in
  // declaration order.
  const fs::path& desktop = folder.path();
  std::unique_ptr<testing::ScopedEnv> desktopEnv;
};

TEST_F(SimpleScreenshotTest, KeyWritesTheDrawnFrameUnderTheDesktop) {
  auto window = engine::Window::Open("test", 64, 48);
  engine::PlayerLoop::SetRenderHook([&] { window->Clear(1, 0, 0); });
  Make("Shot").AddComponent<SimpleScreenshot>().key = engine::KeyCode::P;
  const fs::path file = desktop / "screenshots" / "screen_2025-07-04_18-03-09.png";

  engine::LogCapture log;
  RunFrames(1);
  window->Present();
  EXPECT_FALSE(fs::exists(file));  // no key yet

  engine::Keyboard::Press(engine::KeyCode::P);
  RunFrames(1);
  window->Present();
  ASSERT_TRUE(fs::exists(file));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Capture screenshot, size: 64 48"));

  SDL_Surface* image = IMG_Load(file.c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 64);
  EXPECT_EQ(image->h, 48);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_LockSurface(image);
  const Uint32 pixel = *static_cast<Uint32*>(image->pixels);
  // Decodes the raw value through the picture's own format, so the channel order in the file does
  // not matter. One pixel is enough, as the whole frame has one colour.
  SDL_GetRGBA(pixel, image->format, &r, &g, &b, &a);
  SDL_UnlockSurface(image);
  SDL_FreeSurface(image);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);
}

TEST_F(SimpleScreenshotTest, WithoutAScreenTheRequestIsDroppedWithAWarning) {
  Make("Shot").AddComponent<SimpleScreenshot>().key = engine::KeyCode::P;
  engine::LogCapture log;
  engine::Keyboard::Press(engine::KeyCode::P);
  // No window was opened in this test. The folder is still made, although no picture follows.
  RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No screen to capture"));
  EXPECT_TRUE(fs::is_directory(desktop / "screenshots"));
}

}  // namespace
}  // namespace kestrune

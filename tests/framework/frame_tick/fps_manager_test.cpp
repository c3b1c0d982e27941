/*
 * Checks how a frame-rate limit, the display's refresh rate and the platform together become a
 * vsync count and a target frame rate. The tests build the scene objects that FpsManager::Sys
 * needs, run OnUpdate by hand and compare the manager's fields, in the table test also the
 * engine's device settings. The refresh rate is read at the first OnUpdate, so a value set later
 * has no effect.
 */
#include "framework/frame_tick/fps_manager.h"

#include <gtest/gtest.h>

#include "engine/core/objects/handle.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/platform/game_platform.h"
#include "framework/platform/game_platform_override.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using engine::RuntimePlatform;

// Every case needs the scene-wide GamePlatform, which is where the platform is read from.
class FpsManagerTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gamePlatform = &Make("Platform").AddComponent<GamePlatform>();
  }
  GamePlatform* gamePlatform = nullptr;
};

TEST_F(FpsManagerTest, TargetAndVsyncPerPlatform) {
  struct Case {
    RuntimePlatform platform;
    int displayHz;
    bool limit;
    int vsync, target, refresh;
  };
  // With the limit on, the wanted rate is 24 and the vsync count is the refresh rate divided by
  // it, rounded down: 60 / 24 = 2.5 gives 2, so 30 frames a second; 144 / 24 gives 6, so exactly
  // 24. The iPhone rows use 120 Hz whatever the display says and keep vsync at 0; the WebGL rows
  // keep the target at 0.
  const Case cases[] = {
      {RuntimePlatform::Android, 60, true, 2, 30, 60},
      {RuntimePlatform::Android, 60, false, 1, 60, 60},
      {RuntimePlatform::Android, 0, true, 2, 30, 60},  // a display that can't tell counts as 60 Hz
      {RuntimePlatform::LinuxPlayer, 144, true, 6, 24, 144},
      {RuntimePlatform::IPhonePlayer, 60, true, 0, 24, 120},
      {RuntimePlatform::IPhonePlayer, 60, false, 0, 120, 120},
      {RuntimePlatform::WebGLPlayer, 60, true, 2, 0, 60},
      {RuntimePlatform::WebGLPlayer, 60, false, 1, 0, 60},
  };
  Make("Ticks").AddComponent<FrameTickManager>();
  engine::GameObject& inGame = Make("InGame");
  for (const Case& c : cases) {
    gamePlatform->platform = c.platform;
    engine::Device::info().refreshRate = c.displayHz;
    // A new manager for each row, because the refresh rate is read once and would otherwise stay
    // at the first row's value.
    FpsManager& m = Make("Fps").AddComponent<FpsManager>();
    m.ingameState = &inGame;
    m.limitGameFps = c.limit;
    FpsManager::Sys().OnUpdate();
    EXPECT_EQ(m.vsyncCount, c.vsync) << static_cast<int>(c.platform) << " limit " << c.limit;
    EXPECT_EQ(m.targetFrameRate, c.target) << static_cast<int>(c.platform) << " limit " << c.limit;
    EXPECT_EQ(m.refreshRate, c.refresh);
    EXPECT_EQ(engine::Device::settings().vSyncCount, c.vsync);
    EXPECT_EQ(engine::Device::settings().targetFrameRate, c.target);
    // Destroyed at once: no frame runs here to do it later, and the next row's Sys must not meet
    // this manager.
    engine::DestroyImmediate(m.gameObject());
  }
}

TEST_F(FpsManagerTest, UnlimitedOutsideALevelAndRefreshReadOnce) {
  Make("Ticks").AddComponent<FrameTickManager>();
  engine::GameObject& inGame = Make("InGame");
  // While the `ingameState` object is inactive the limit is ignored, so the full 60 is wanted
  // below.
  inGame.SetActive(false);
  FpsManager& m = Make("Fps").AddComponent<FpsManager>();
  m.ingameState = &inGame;
  m.limitGameFps = true;
  FpsManager::Sys sys;
  sys.OnUpdate();
  EXPECT_EQ(m.desiredFrameRate, 60);
  EXPECT_EQ(m.vsyncCount, 1);
  engine::Device::info().refreshRate = 30;  // not read again
  inGame.SetActive(true);
  sys.OnUpdate();
  EXPECT_EQ(m.refreshRate, 60);
  EXPECT_EQ(m.desiredFrameRate, 24);
  // 60 / 24 rounds down to 2; had the 30 been read, 30 / 24 would give 1.
  EXPECT_EQ(m.vsyncCount, 2);
}

TEST_F(FpsManagerTest, PlatformComesFromTheGameNotTheDevice) {
  // In the development mode the override makes the game act as an iPhone on a Linux machine.
  engine::Device::info().isEditor = true;
  engine::Device::info().platform = RuntimePlatform::LinuxEditor;
  engine::Device::info().refreshRate = 60;
  gamePlatform->gameObject().AddComponent<GamePlatformOverride>().platform = RuntimePlatform::IPhonePlayer;
  Make("Ticks").AddComponent<FrameTickManager>();
  engine::GameObject& inGame = Make("InGame");
  FpsManager& m = Make("Fps").AddComponent<FpsManager>();
  m.ingameState = &inGame;
  m.limitGameFps = true;
  // Run in this order so that the override has acted by the time FpsManager reads the platform.
  GamePlatform::Sys().OnUpdate();
  GamePlatformOverride::Sys().OnUpdate();
  FpsManager::Sys().OnUpdate();
  EXPECT_EQ(m.refreshRate, 120);
  EXPECT_EQ(m.targetFrameRate, 24);
  EXPECT_EQ(m.vsyncCount, 0);
}

TEST_F(FpsManagerTest, FailsWithoutTickRateOrLevelObjectOrPlatform) {
  engine::GameObject& inGame = Make("InGame");
  FpsManager& m = Make("Fps").AddComponent<FpsManager>();
  FpsManager::Sys sys;
  // One missing piece is supplied or taken away before each call, so each throw has its own cause:
  // first the level object, then the tick manager, then the platform.
  EXPECT_THROW(sys.OnUpdate(), engine::MissingReferenceError);
  m.ingameState = &inGame;
  EXPECT_THROW(sys.OnUpdate(), std::runtime_error);
  Make("Ticks").AddComponent<FrameTickManager>();
  engine::DestroyImmediate(gamePlatform->gameObject());
  EXPECT_THROW(sys.OnUpdate(), std::runtime_error);
}

}  // namespace
}  // namespace kestrune

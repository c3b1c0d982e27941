/*
 * Checks that an override replaces the real platform only in the editor, and that a warning comes
 * in each frame where the two differ. For each case the global device info is set, an object with
 * both components is added to the started game, and two frames are run.
 */
#include "framework/platform/game_platform.h"

#include "engine/platform/log.h"
#include "framework/platform/game_platform_override.h"
#include "tests/support/game_fixture.h"

namespace kestrune {
namespace {

using engine::RuntimePlatform;
using GamePlatformTest = testing::GameFixture;

TEST_F(GamePlatformTest, OverrideActsOnlyInTheEditorAndWarnsEveryFrame) {
  struct Case {
    bool editor;
    RuntimePlatform real, override;
    RuntimePlatform result;
    int warnings;  // over two frames
  };
  const Case cases[] = {
      {true, RuntimePlatform::LinuxEditor, RuntimePlatform::Android, RuntimePlatform::Android, 2},
      {true, RuntimePlatform::LinuxEditor, RuntimePlatform::LinuxEditor, RuntimePlatform::LinuxEditor, 0},
      {false, RuntimePlatform::LinuxPlayer, RuntimePlatform::Android, RuntimePlatform::LinuxPlayer, 0},
  };
  engine::GameObject& game = StartGame();
  for (const Case& c : cases) {
    engine::Device::info().isEditor = c.editor;
    engine::Device::info().platform = c.real;
    engine::GameObject& object = Make("Platform");
    auto& platform = object.AddComponent<GamePlatform>();
    object.AddComponent<GamePlatformOverride>().platform = c.override;
    engine::LogCapture log;
    RunFrames(2);
    EXPECT_EQ(platform.platform, c.result);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
    // The first warning can be read only if there is one.
    if (c.warnings) {
      EXPECT_EQ(log.Texts(engine::LogLevel::Warning)[0], "Platform overridden: Android");
    }
    // Left alive, the first case's object would go on warning during the second case, which
    // expects 0.
    engine::DestroyImmediate(object);
  }
  (void)game;
}

}  // namespace
}  // namespace kestrune

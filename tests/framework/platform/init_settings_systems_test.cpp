/*
 * Checks what starting the game does to the device: the audio buffer size follows the platform,
 * and the texture limit follows platform and memory. Each case prepares the global device info,
 * starts the game, and compares the settings and the lines logged on the way. The clock is fixed
 * because each line begins with the time.
 */
#include "framework/platform/init_settings_systems.h"

#include "engine/platform/local_time.h"
#include "engine/platform/log.h"
#include "tests/support/game_fixture.h"

namespace kestrune {
namespace {

using engine::RuntimePlatform;
using InitSettingsTest = testing::GameFixture;

TEST_F(InitSettingsTest, StartUpSetsDspBufferAndTextureLimitByDevice) {
  struct Case {
    RuntimePlatform platform;
    int memoryMB;
    int dspBuffer;
    int textureLimit;
    std::vector<std::string> lines;  // after the time of day
  };
  // 1800 MB gives limit 0 and 1799 MB gives 1, but WebGL keeps 0 even with 512 MB and logs another
  // line.
  const Case cases[] = {
      {RuntimePlatform::WindowsPlayer, 1800, 1024, 0, {"memory: 1800", "set master texture limit: 0"}},
      {RuntimePlatform::Android, 1799, 256, 1, {"memory: 1799", "set master texture limit: 1"}},
      {RuntimePlatform::WebGLPlayer, 512, 256, 0, {"memory: 512", "use full resolution textures for webgl"}},
  };
  engine::LocalTime::SetFixed(engine::LocalDateTime{2024, 1, 1, 14, 0, 59});
  for (const Case& c : cases) {
    // Clears the buffer size and texture limit that the previous case left behind.
    engine::Device::Reset();
    engine::Device::info().platform = c.platform;
    engine::Device::info().systemMemoryMB = c.memoryMB;
    // An arbitrary mark: changing the buffer size must carry the rest of the audio configuration
    // over.
    engine::Device::settings().audio.numRealVoices = 7;
    // Must exist before StartGame, which does the logging.
    engine::LogCapture log;
    engine::GameObject& game = StartGame();
    EXPECT_EQ(engine::Device::GetAudioConfiguration().dspBufferSize, c.dspBuffer);
    EXPECT_EQ(engine::Device::GetAudioConfiguration().numRealVoices, 7);
    EXPECT_EQ(engine::Device::settings().masterTextureLimit, c.textureLimit);
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back("14:00:59 \u2013 [ Init Quality ] " + line);
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), expected);
    engine::DestroyImmediate(game);
  }
}

TEST_F(InitSettingsTest, QualityLogIsSilentInTheEditor) {
  engine::Device::UseProfile("editor");
  engine::LogCapture log;
  StartGame();
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 0);
  EXPECT_EQ(engine::Device::settings().masterTextureLimit, 0);
}

}  // namespace
}  // namespace kestrune

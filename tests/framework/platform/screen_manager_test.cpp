/*
 * Checks the physical size, aspect, orientation and zoom that ScreenManager's system works out
 * from the global device info. The tests change that info and call OnUpdate directly, without
 * running frames. The dpi is read only on request and then kept, while the screen size is looked
 * at again in later updates.
 */
#include "framework/platform/screen_manager.h"

#include <cmath>

#include "engine/platform/device.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using ScreenManagerTest = testing::EngineFixture;

TEST_F(ScreenManagerTest, PhysicalSizeAndShapeTable) {
  struct Case {
    int width, height;
    float dpi;
    bool editor, overrideDpi;
    float physicalWidth, physicalHeight, aspect;
    bool portrait;
    float zoom;
  };
  // Physical size is pixels divided by dpi: 1920 / 160 = 12. The zoom is 1 unless the screen is
  // portrait, where it equals the aspect: 1080 / 1920 = 0.5625. A square screen does not count as
  // portrait.
  const Case cases[] = {
      {1920, 1080, 160, false, false, 12, 6.75f, 1.7777778f, false, 1},
      {1080, 1920, 160, false, false, 6.75f, 12, 0.5625f, true, 0.5625f},
      {920, 920, 0, false, false, 10, 10, 1, false, 1},           // no dpi: the default 92
      {1090, 545, 160, true, true, 10, 5, 2, false, 1},           // editor override 109
      {1090, 545, 160, false, true, 6.8125f, 3.40625f, 2, false, 1},  // override only in the editor
  };
  for (const Case& c : cases) {
    engine::DeviceInfo& device = engine::Device::info();
    device.screenWidth = c.width;
    device.screenHeight = c.height;
    device.dpi = c.dpi;
    device.isEditor = c.editor;
    auto& screen = Make("Screen").AddComponent<ScreenManager>();
    screen.overrideDpiEnabled = c.overrideDpi;
    ScreenManager::Sys().OnUpdate();
    EXPECT_FLOAT_EQ(screen.physicalWidth, c.physicalWidth) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(screen.physicalHeight, c.physicalHeight);
    EXPECT_FLOAT_EQ(screen.aspect, c.aspect);
    EXPECT_EQ(screen.isPortrait, c.portrait);
    EXPECT_FLOAT_EQ(screen.orientationBasedZoom, c.zoom);
    // The update must clear the request, or the dpi would be read again each time.
    EXPECT_FALSE(screen.requireDpiUpdate);
    engine::DestroyImmediate(screen);
  }
}

TEST_F(ScreenManagerTest, DpiIsAskedOnceAndAMinimisedScreenKeepsTheLastValues) {
  engine::DeviceInfo& device = engine::Device::info();
  device.screenWidth = 1920;
  device.screenHeight = 1080;
  device.dpi = 160;
  auto& screen = Make("Screen").AddComponent<ScreenManager>();
  ScreenManager::Sys sys;
  sys.OnUpdate();
  // Nobody has asked for a new dpi, so 320 must not be taken up yet. A size of 0 by 0 must leave
  // the old results alone, as 0 / 0 would make the aspect NaN.
  device.dpi = 320;
  device.screenWidth = device.screenHeight = 0;
  sys.OnUpdate();
  EXPECT_EQ(screen.screenDpi, 160);
  EXPECT_FLOAT_EQ(screen.physicalWidth, 12);
  EXPECT_FLOAT_EQ(screen.aspect, 1.7777778f);
  EXPECT_FALSE(std::isnan(screen.physicalHeight));

  device.screenWidth = 1280;
  device.screenHeight = 640;
  // With the request set, the dpi of 320 is read at last: 1280 / 320 = 4.
  screen.requireDpiUpdate = true;
  sys.OnUpdate();
  EXPECT_EQ(screen.screenDpi, 320);
  EXPECT_FLOAT_EQ(screen.physicalWidth, 4);
}

TEST_F(ScreenManagerTest, AuthoredZeroDpiKeepsFinitePhysicalSizes) {
  engine::DeviceInfo& device = engine::Device::info();
  device.isEditor = true;
  device.screenWidth = 1280;
  device.screenHeight = 640;
  device.dpi = 0;
  auto& screen = Make("Screen").AddComponent<ScreenManager>();
  // Device and default dpi are now both 0, and dividing 1280 by either would give infinity.
  screen.defaultDpi = 0;
  ScreenManager::Sys sys;
  sys.OnUpdate();
  EXPECT_FALSE(std::isinf(screen.physicalWidth));
  screen.defaultDpi = 128;
  screen.overrideDpiEnabled = true;
  // The same for an override of 0, which applies because the device is an editor. The aspect needs
  // no dpi: 1280 / 640 = 2.
  screen.overrideDpi = 0;
  screen.requireDpiUpdate = true;
  sys.OnUpdate();
  EXPECT_FALSE(std::isinf(screen.physicalHeight));
  EXPECT_FLOAT_EQ(screen.aspect, 2);
}

}  // namespace
}  // namespace kestrune

/*
 * Checks the scale factor given to user-interface canvases, first from dpi and screen height alone
 * and then through the system. The system reads the dpi from the ScreenManager, or from the
 * override when enabled, and the height from the device info. It remembers the last scale in
 * prevScaleFactor and writes to a root canvas when the new one differs.
 */
#include "presentation/screen/ui_canvas_scale_from_screen_size.h"

#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "framework/platform/screen_manager.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using Scaler = UICanvasScaleOutputMultiplierFromScreenSize;

TEST(UICanvasScaleUtils, DpiScaleWithinTheHeightLimits) {
  struct Case {
    float dpi, height, scale;
  };
  // The scale is dpi / 263, limited so that height / scale stays between 960 and 1536. At 320 dpi
  // the ratio is 1.2167 and the minimum needs 960 * 1.2167 = 1168 pixels; 720 is less, so the
  // scale drops to 720 / 960 = 0.75.
  const Case cases[] = {
      {263, 1080, 1},              // the reference: scale 1, limits hold
      {263, 2160, 2160 / 1536.f},  // taller than the maximum: exactly maxPixelHeight units
      {320, 720, 0.75f},           // its minimum 1168 exceeds 720: 720 / 960
      {96, 1080, 1080 / 1536.f},   // the override's dpi: maximum 560.7 < 1080
      {263, 960, 1},               // at the limits themselves
      {263, 1536, 1},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row++);
    Scaler scaler;
    EXPECT_NEAR(UICanvasScaleUtils::Scale(scaler, c.dpi, c.height), c.scale, 1e-5);
    // The ratio is stored as computed, even in the rows where a height limit decides the scale.
    EXPECT_FLOAT_EQ(scaler.dpiRatio, c.dpi / 263);
  }
}

class UICanvasScaleTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Make("Screen").AddComponent<ScreenManager>().physicalDpi = 320;
    // Set before each test, so the height of 1080 used in one test does not carry over to the
    // next.
    engine::Device::info().screenHeight = 720;
  }
  Scaler::Sys sys;
};

TEST_F(UICanvasScaleTest, ScalesRootCanvasesOnlyAndOnlyOnAChange) {
  engine::GameObject& root = Make("Root");
  auto& canvas = root.AddComponent<engine::Canvas>();
  auto& scaler = root.AddComponent<Scaler>();
  engine::GameObject& nestedObject = engine::GameObject::Create("Nested", root);
  auto& nested = nestedObject.AddComponent<engine::Canvas>();
  nestedObject.AddComponent<Scaler>();
  sys.OnUpdate();
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 0.75f);
  EXPECT_FLOAT_EQ(scaler.prevScaleFactor, 0.75f);
  // A nested canvas keeps its factor of 1 although it has a scaler of its own.
  EXPECT_FLOAT_EQ(nested.scaleFactor, 1);
  canvas.scaleFactor = 2;  // set by something else: left while the scale stays
  sys.OnUpdate();
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 2);
  scaler.overrideDpiEnabled = true;
  engine::Device::info().screenHeight = 1080;
  sys.OnUpdate();
  // The override's 96 dpi puts the maximum at 560.7, so 1080 / 1536 applies. With the 320 dpi of
  // the screen it would have been 1080 / 960 = 1.125.
  EXPECT_NEAR(canvas.scaleFactor, 0.703125f, 1e-6);
}

TEST_F(UICanvasScaleTest, AMinimumAboveTheMaximumIsRefusedAndNothingIsWritten) {
  engine::GameObject& root = Make("Root");
  auto& canvas = root.AddComponent<engine::Canvas>();
  auto& scaler = root.AddComponent<Scaler>();
  // Above the default maximum of 1536, so no scale could meet both limits.
  scaler.minPixelHeight = 2000;
  try {
    sys.OnUpdate();
    ADD_FAILURE() << "accepted min above max";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "UICanvasScaleOutputMultiplierFromScreenSize on Root: minPixelHeight 2000 is above maxPixelHeight 1536");
  }
  EXPECT_FLOAT_EQ(canvas.scaleFactor, 1);
}

}  // namespace
}  // namespace kestrune

#include "engine/ui/layout/aspect_ratio_fitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/screen_overlay.h"
#include "engine/ui/canvas_drawing.h"
#include "tests/engine/ui/ui_elements.h"
#include "tests/support/engine_fixture.h"

namespace kestrune::testing {
namespace {

using engine::AspectMode;

// A 200 x 100 frame on a 200 x 100 screen, and in it a 60 x 10 element at (10, 20) with its pivot
// in the middle, carrying the fitter.
class AspectRatioFitterTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Device::info().screenWidth = 200;
    engine::Device::info().screenHeight = 100;
    frame = &Element(MakeCanvas(*scene, "Canvas"), "Frame", {0, 0}, {200, 100});
    engine::GameObject& fitted = Element(*frame, "Fitted", {10, 20}, {60, 10});
    rect = fitted.GetComponent<engine::RectTransform>();
    rect->pivot = {0.5f, 0.5f};
    fitter = &fitted.AddComponent<engine::AspectRatioFitter>();
  }
  // The element's rectangle from the frame's bottom-left.
  engine::RectTransform::Rect Placed() const {
    const engine::RectTransform::Rect local = rect->LocalRectInParent();
    return {rect->PivotIn({{0, 0}, {200, 100}}) + local.min, local.size};
  }

  engine::GameObject* frame = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::AspectRatioFitter* fitter = nullptr;
};

TEST_F(AspectRatioFitterTest, ModesSizeTheRectangleToTheRatio) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    AspectMode mode;
    float ratio;
    glm::vec2 min, size;
  } cases[] = {
      {AspectMode::None, 2, {10 - 30, 20 - 5}, {60, 10}},
      {AspectMode::WidthControlsHeight, 2, {10 - 30, 20 - 15}, {60, 30}},
      {AspectMode::HeightControlsWidth, 0.5f, {10 - 2.5f, 20 - 5}, {5, 10}},
      {AspectMode::FitInParent, 1, {50, 0}, {100, 100}},
      {AspectMode::FitInParent, 4, {0, 25}, {200, 50}},
      {AspectMode::EnvelopeParent, 1, {0, -50}, {200, 200}},
      {AspectMode::EnvelopeParent, 4, {-100, 0}, {400, 100}},
      // Set from code, a ratio that is no ratio leaves the rectangle alone.
      {AspectMode::FitInParent, 0, {10 - 30, 20 - 5}, {60, 10}},
      {AspectMode::EnvelopeParent, nan, {10 - 30, 20 - 5}, {60, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << ", ratio " << c.ratio);
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->sizeDelta = {60, 10};
    rect->anchoredPosition = {10, 20};
    fitter->aspectMode = c.mode;
    fitter->SetAspectRatio(c.ratio);
    const engine::RectTransform::Rect placed = Placed();
    EXPECT_FLOAT_EQ(placed.min.x, c.min.x);
    EXPECT_FLOAT_EQ(placed.min.y, c.min.y);
    EXPECT_FLOAT_EQ(placed.size.x, c.size.x);
    EXPECT_FLOAT_EQ(placed.size.y, c.size.y);
  }
}

TEST_F(AspectRatioFitterTest, DrawingFitsToTheParentOfThatFrame) {
  fitter->aspectMode = AspectMode::FitInParent;
  fitter->SetAspectRatio(2);
  EXPECT_FLOAT_EQ(Placed().size.x, 200);
  // The frame shrinks; the next drawing fits the element to it before drawing.
  frame->GetComponent<engine::RectTransform>()->sizeDelta = {40, 100};
  engine::ScreenOverlay overlay;
  engine::CanvasDrawing::BuildOverlay(overlay);
  const engine::RectTransform::Rect local = rect->LocalRectInParent();
  EXPECT_FLOAT_EQ(local.size.x, 40);
  EXPECT_FLOAT_EQ(local.size.y, 20);
  // A frame of no size gives no size, never a NaN.
  frame->GetComponent<engine::RectTransform>()->sizeDelta = {0, 0};
  engine::CanvasDrawing::BuildOverlay(overlay);
  EXPECT_EQ(rect->LocalRectInParent().size, glm::vec2(0));
  // Disabled, it leaves the fields as they are: the stretched anchors follow the frame alone.
  fitter->SetEnabled(false);
  frame->GetComponent<engine::RectTransform>()->sizeDelta = {40, 100};
  engine::CanvasDrawing::BuildOverlay(overlay);
  EXPECT_EQ(rect->LocalRectInParent().size, glm::vec2(40, 100));
}

}  // namespace
}  // namespace kestrune::testing

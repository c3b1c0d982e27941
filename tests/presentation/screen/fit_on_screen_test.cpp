/*
 * Checks how content is sized to the camera's view, first as plain arithmetic and then through the
 * system. The system takes the object's Size and the view rectangle of the camera group's
 * viewport, writes the result to RectTransform.sizeDelta and marks curves on child objects as
 * changed. The requiresUpdate flag ties these steps together: a fresh component has it set, a
 * completed update clears it, and a refused one leaves it set.
 */
#include "presentation/screen/fit_on_screen.h"

#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "engine/ui/layout/rect_transform.h"
#include "geometry/components/positions/place_position.h"
#include "lines/curves/bezier_curve_3d.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/camera_viewport.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using Mode = FitOnScreen::Mode;

// The two factors are view width / 16 and view height / 9. For a 4 x 3 view they are 0.25 and
// 0.3333: Fit takes the smaller and gives 4 x 2.25, Fill the larger and gives 5.3333 x 3.
// FitVertical matches Fill in the narrow view but Fit in the wide one, so both shapes are needed
// to tell the modes apart. At 32 x 18 both factors are 2 and all modes agree.
TEST(FitOnScreenUtils, EachModeAtThreeWindowShapes) {
  struct Case {
    glm::vec2 view;
    Mode mode;
    glm::vec2 fitted;
  };
  // Content 16 x 9 in views of 4:3, 16:9 and 21:9 shapes.
  const Case cases[] = {
      {{4, 3}, Mode::Fit, {4, 2.25f}},           {{4, 3}, Mode::Fill, {5.3333f, 3}},
      {{4, 3}, Mode::Stretch, {4, 3}},           {{4, 3}, Mode::FitVertical, {5.3333f, 3}},
      {{4, 3}, Mode::FitHorizontal, {4, 2.25f}}, {{32, 18}, Mode::Fit, {32, 18}},
      {{32, 18}, Mode::Fill, {32, 18}},          {{32, 18}, Mode::Stretch, {32, 18}},
      {{32, 18}, Mode::FitVertical, {32, 18}},   {{32, 18}, Mode::FitHorizontal, {32, 18}},
      {{21, 9}, Mode::Fit, {16, 9}},             {{21, 9}, Mode::Fill, {21, 11.8125f}},
      {{21, 9}, Mode::Stretch, {21, 9}},         {{21, 9}, Mode::FitVertical, {16, 9}},
      {{21, 9}, Mode::FitHorizontal, {21, 11.8125f}},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row++);
    const glm::vec2 fitted = FitOnScreenUtils::FittedSize({16, 9}, c.view, c.mode);
    EXPECT_NEAR(fitted.x, c.fitted.x, 1e-3);
    EXPECT_NEAR(fitted.y, c.fitted.y, 1e-3);
  }
}

// A camera group whose viewport shows `view` world units, and a fitted object with a curve.
class FitOnScreenTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject& cameras = Make("Cameras");
    viewport = &cameras.AddComponent<CameraViewport>();
    cameras.AddComponent<CameraGroup>().viewport = viewport;
    // View writes through the viewport pointer, so it has to come after the viewport is created.
    View({4, 3});
    object = &Make("Backdrop");
    rect = &object->AddComponent<engine::RectTransform>();
    object->AddComponent<Size>().size = {16, 9};
    fit = &object->AddComponent<FitOnScreen>();
    curve = &engine::GameObject::Create("Path", *object).AddComponent<BezierCurve3D>();
    // Cleared here so that a later true can be put down to the system's update.
    curve->hasChanged = false;
  }
  // The rectangle is centred on the origin: {4, 3} becomes x -2, y -1.5, width 4, height 3.
  void View(glm::vec2 size) { viewport->viewRect.rectangle = {-size.x / 2, -size.y / 2, size.x, size.y}; }

  CameraViewport* viewport = nullptr;
  engine::GameObject* object = nullptr;
  engine::RectTransform* rect = nullptr;
  FitOnScreen* fit = nullptr;
  BezierCurve3D* curve = nullptr;
  FitOnScreen::Sys sys;
};

TEST_F(FitOnScreenTest, FitsOnceAndMarksTheCurvesBelow) {
  fit->mode = Mode::Fit;
  sys.OnUpdate();
  EXPECT_NEAR(rect->sizeDelta.x, 4, 1e-4);
  EXPECT_NEAR(rect->sizeDelta.y, 2.25f, 1e-4);
  EXPECT_TRUE(curve->hasChanged);
  EXPECT_FALSE(fit->requiresUpdate);
  curve->hasChanged = false;
  View({21, 9});  // a later change of the view is not followed
  sys.OnUpdate();
  // Fitting again to the 21 x 9 view would have given a width of 16.
  EXPECT_NEAR(rect->sizeDelta.x, 4, 1e-4);
  EXPECT_FALSE(curve->hasChanged);
}

TEST_F(FitOnScreenTest, AChangeBelowTheThresholdWritesNothingButStillClearsTheFlag) {
  fit->mode = Mode::Stretch;
  // Stretch wants 4 x 3, so the width is off by 0.02, which is too little to be written.
  rect->sizeDelta = {4.02f, 3};
  sys.OnUpdate();
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, 4.02f);
  EXPECT_FALSE(curve->hasChanged);
  EXPECT_FALSE(fit->requiresUpdate);
}

// Zero sizes would give infinite factors; a missing camera group is an authoring error.
TEST_F(FitOnScreenTest, ZeroSizeOrNoCameraGroupIsRefusedAndNothingIsWritten) {
  const glm::vec2 before = rect->sizeDelta;
  for (const glm::vec2 size : {glm::vec2(0, 9), glm::vec2(16, 0)}) {
    object->GetComponent<Size>()->size = size;
    try {
      sys.OnUpdate();
      ADD_FAILURE() << "fitted a zero size";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("FitOnScreen on Backdrop: Size.size must be above 0"), std::string::npos);
    }
    EXPECT_EQ(rect->sizeDelta, before);
    // The flag has to survive the refusal; otherwise the next size in the loop, and the check
    // after it, would be skipped by the update instead of refused.
    EXPECT_TRUE(fit->requiresUpdate);
  }
  // A valid size is restored first, so the exception below comes from the camera group and not
  // from the size check.
  object->GetComponent<Size>()->size = {16, 9};
  // The viewport shares its object with the CameraGroup, so this takes the group out of play too.
  viewport->gameObject().SetActive(false);
  EXPECT_THROW(sys.OnUpdate(), std::runtime_error);
}

}  // namespace
}  // namespace kestrune

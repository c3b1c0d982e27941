/*
 * Checks two sources for an object's PaddingComponent: the camera view, scaled by a multiplier per
 * side, and the object's own rectangle, measured from its pivot. In both, one manual update writes
 * the padding.
 */
#include "presentation/screen/padding_from_screen.h"

#include <gtest/gtest.h>

#include "engine/core/objects/game_object.h"
#include "engine/ui/layout/rect_transform.h"
#include "geometry/components/shapes/padding_component.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/camera_viewport.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

class PaddingFromScreenTest : public testing::EngineFixture {};

TEST_F(PaddingFromScreenTest, HalfTheViewTimesTheMultipliers) {
  engine::GameObject& cameras = Make("Cameras");
  auto& viewport = cameras.AddComponent<CameraViewport>();
  viewport.viewRect.rectangle = {-5, -3, 10, 6};
  cameras.AddComponent<CameraGroup>().viewport = &viewport;
  engine::GameObject& o = Make("Area");
  auto& padding = o.AddComponent<PaddingComponent>();
  o.AddComponent<PaddingFromScreen>().paddingMultiplier = {1, 1, 0.5f, 0.5f};
  PaddingFromScreen::Sys sys;
  sys.OnUpdate();
  // Half of the 10 x 6 view is 5 x 3. The first two values come from the height, 3 * 1, and the
  // last two from the width, 5 * 0.5.
  EXPECT_EQ(padding.padding, (Padding{3, 3, 2.5f, 2.5f}));
}

TEST_F(PaddingFromScreenTest, FromTheRectangleAroundItsPivot) {
  engine::GameObject& o = Make("Area");
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.sizeDelta = {4, 2};
  rect.pivot = {0.25f, 0.5f};
  auto& padding = o.AddComponent<PaddingComponent>();
  o.AddComponent<PaddingFromRectTransform>();
  PaddingFromRectTransform::Sys sys;
  sys.OnUpdate();
  // The pivot splits the width of 4 into 0.25 * 4 = 1 and 0.75 * 4 = 3, and the height of 2 into 1
  // and 1.
  EXPECT_EQ(padding.padding, (Padding{1, 1, 1, 3}));
}

}  // namespace
}  // namespace kestrune

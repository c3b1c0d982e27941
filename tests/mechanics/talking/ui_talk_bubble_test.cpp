/*
 * Checks where a talk bubble lands on the canvas when its character moves. The fixture builds a
 * camera, a canvas, a character and a bubble that follows it; a test then changes one of them,
 * runs the bubble system once and reads the rectangle back. The system takes the character's world
 * position plus the padding's offset to canvas units, then pushes the bubble back inside its part
 * of the screen. When no such position can be worked out, the bubble is left alone.
 */
#include "mechanics/talking/ui_talk_bubble_utils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/world_to_canvas.h"
#include "presentation/camera/camera_group.h"
#include "presentation/camera/game_camera_manager.h"
#include "tests/mechanics/talking/talking_test_scene.h"

namespace kestrune {
namespace {

// A 200 x 100 pixel screen seen by a camera of size 5 at the origin (10 pixels per unit), and a
// screen canvas of scale 2 (100 x 50 canvas units) holding one bubble of 20 x 10 units whose
// pivot is its bottom middle.
class UITalkBubbleTest : public testing::EngineFixture {
 protected:
  // The camera has to be registered with both its manager and the camera group here, before a test
  // runs the bubble system.
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Device::info().screenWidth = 200;
    engine::Device::info().screenHeight = 100;
    engine::GameObject& cameraObject = Make("Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    cameraObject.AddComponent<GameCameraManager>().cam = camera;
    Make("Cameras").AddComponent<CameraGroup>().firstCameraObject = &cameraObject;
    engine::GameObject& canvasObject = Make("Canvas");
    canvas = &canvasObject.AddComponent<engine::Canvas>();
    canvas->scaleFactor = 2;
    kid = &Make("Kid");
    testing::BubbleMaker maker;
    maker.scene = scene;
    bubbleObject = &maker.Create(&canvasObject, {}, {});
    bubble = bubbleObject->GetComponent<UITalkBubble>();
    rect = bubbleObject->GetComponent<engine::RectTransform>();
    // With both anchors in the canvas's lower left corner, anchoredPosition and the pivot in the
    // canvas are the same numbers.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->sizeDelta = {20, 10};
    rect->pivot = {0.5f, 0};
    bubbleObject->GetComponent<Follow>()->target = kid;
  }

  engine::Camera* camera = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::GameObject* kid = nullptr;
  engine::GameObject* bubbleObject = nullptr;
  UITalkBubble* bubble = nullptr;
  engine::RectTransform* rect = nullptr;
};

TEST_F(UITalkBubbleTest, TheBubbleStandsOverItsCharacterInsideItsPartOfTheScreen) {
  struct Case {
    const char* label;
    glm::vec2 kid;
    glm::vec2 offset;  // world units, as the padding holds it
    Rectangle part;
    glm::vec2 pivot;  // canvas units
  };
  // In "offset" the point (3.5, 2) is 35 and 20 pixels from the screen centre (100, 50), so pixel
  // (135, 70), and the scale of 2 gives (67.5, 35). At the right edge 97.5 units becomes 90, as
  // half the bubble's width is 10. At the top 49 becomes 40, because the whole height of 10 stands
  // above the pivot. The right half starts at 50, so the pivot can go no further left than 60.
  const std::vector<Case> cases{
      {"centre", {0, 0}, {0, 0}, {0, 0, 1, 1}, {50, 25}},
      {"offset", {3, 1}, {0.5f, 1}, {0, 0, 1, 1}, {67.5f, 35}},
      {"right edge", {9.5f, 0}, {0, 0}, {0, 0, 1, 1}, {90, 25}},
      {"top edge", {0, 4.8f}, {0, 0}, {0, 0, 1, 1}, {50, 40}},
      {"left of the right half", {0, 0}, {0, 0}, {0.5f, 0, 0.5f, 1}, {60, 25}},
      {"a part with no area is the whole screen", {9.5f, 0}, {0, 0}, {0.5f, 0, 0, 1}, {90, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    kid->transform().SetLocalPosition({c.kid, 0});
    Padding& padding = bubbleObject->GetComponent<PaddingComponent>()->padding;
    // Opposite sides get the same amount with opposite signs, which shifts the padded box without
    // changing its size.
    padding.right = c.offset.x;
    padding.left = -c.offset.x;
    padding.top = c.offset.y;
    padding.bottom = -c.offset.y;
    bubbleObject->GetComponent<NormalizedRectangle>()->normalizedRectangle = c.part;
    UITalkBubble::Sys().OnUpdate();
    const glm::vec2 pivot = rect->PivotInCanvas();
    EXPECT_NEAR(pivot.x, c.pivot.x, 1e-3);
    EXPECT_NEAR(pivot.y, c.pivot.y, 1e-3);
  }
}

// The z of 6 matters too: the system resets the button's whole local position, not just x and y.
TEST_F(UITalkBubbleTest, TheButtonIsKeptAtTheBubblesOrigin) {
  bubble->buttonObject->transform().SetLocalPosition({4, 5, 6});
  UITalkBubble::Sys().OnUpdate();
  EXPECT_EQ(bubble->buttonObject->transform().localPosition(), glm::vec3(0));
}

TEST_F(UITalkBubbleTest, WithoutAViewTheBubbleStaysWhereItIs) {
  // A position the system would not choose itself, since the character at the origin would put the
  // pivot at (50, 25).
  rect->anchoredPosition = {7, 8};
  kid->transform().SetLocalPosition({0, 0, -20});  // behind the camera
  UITalkBubble::Sys().OnUpdate();
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(7, 8));
  // Each obstacle is taken away before the next is set up, so that every pass has a single reason
  // to leave the bubble alone.
  kid->transform().SetLocalPosition({0, 0, 0});
  canvas->scaleFactor = 0;
  UITalkBubble::Sys().OnUpdate();
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(7, 8));
  canvas->scaleFactor = 2;
  canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
  UITalkBubble::Sys().OnUpdate();
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(7, 8));
}

// A width of 150 cannot fit into 100, so x goes to the middle, 50, instead of to either edge. The
// height of 10 does fit from 20 up, so y stays.
TEST_F(UITalkBubbleTest, ABubbleWiderThanItsBoundsIsCentredOnThem) {
  rect->sizeDelta = {150, 10};
  const glm::vec2 kept = engine::WorldToCanvas::KeepInside({90, 20}, *rect, {{0, 0}, {100, 50}});
  EXPECT_NEAR(kept.x, 50, 1e-3);
  EXPECT_NEAR(kept.y, 20, 1e-3);
}

}  // namespace
}  // namespace kestrune
